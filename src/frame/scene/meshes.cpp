#include "frame/scene/meshes.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "frame/scene/bounds.h"

namespace PLIX {
namespace {

void EnsureCurvature(Ref<MeshFilter> filter, float maxRadius) {
    if (filter && filter->sharedMesh && filter->sharedMesh->Uvs(Utils::CurvatureChannel).empty()) {
        Utils::ProcessMesh(*filter->sharedMesh, maxRadius);
    }
}

}  // namespace

void Utils::ScaleDownTransform(SceneObject& object, float amount) {
    const Bounds box = GetAABounds<Renderer>(object);
    Vector3 factor(1);
    for (int axis = 0; axis < 3; ++axis) {
        if (box.Size()[axis] > amount) factor[axis] -= amount / box.Size()[axis];
    }
    const Transform& root = object.GetTransform();
    const Matrix4 shrink =
        root.WorldToLocal() * Trs(box.center - box.center * factor, {}, factor) * root.LocalToWorld();

    std::set<const Mesh*> done;
    for (const auto& filter : object.GetComponentsInChildren<MeshFilter>()) {
        Mesh* mesh = filter->sharedMesh.get();
        if (!mesh || !done.insert(mesh).second) continue;
        std::vector<Vector3> positions = mesh->Positions();
        for (Vector3& position : positions) position = MultiplyPoint(shrink, position);
        mesh->SetPositions(std::move(positions));
    }
}

float Utils::GetRadius(const Vector3& pA, const Vector3& nA, const Vector3& pB, const Vector3& nB, float maxRadius) {
    const float bend = 1 - glm::dot(nA, nB);
    return bend < 1e-9f ? 2 * maxRadius : glm::distance(pA, pB) / std::sqrt(2 * bend);
}

void Utils::ProcessMesh(Mesh& mesh, float maxRadius) {
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& indices = mesh.Triangles();

    std::vector<float> radii(positions.size(), maxRadius);
    if (mesh.IsDrawable() && normals.size() == positions.size()) {
        for (std::size_t first = 0; first + 3 <= indices.size(); first += 3) {
            for (std::size_t edge = 0; edge < 3; ++edge) {
                const auto a = indices[first + edge], b = indices[first + (edge + 1) % 3];
                const float radius = GetRadius(positions[a], normals[a], positions[b], normals[b], maxRadius);
                radii[a] = std::min(radii[a], radius);
                radii[b] = std::min(radii[b], radius);
            }
        }
    }

    std::vector<Vector2> curvatures(radii.size());
    std::ranges::transform(radii, curvatures.begin(), [&](float radius) {
        return Vector2(radius < std::numeric_limits<float>::min() ? maxRadius : 1 / radius, 0);
    });
    mesh.SetUvs(CurvatureChannel, std::move(curvatures));
}

void Utils::ProcessMesh(const Renderer& renderer, float maxRadius) {
    EnsureCurvature(renderer.Owner().GetComponent<MeshFilter>(), maxRadius);
}

void Utils::MergeElements(std::span<std::shared_ptr<ElementData>> elements, int i, int j) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the loop overwrites both places.
    const auto into = elements[i], from = elements[j];
    if (into == from) return;
    for (const int vertex : from ? from->verts : std::vector{j}) {
        into->verts.push_back(vertex);
        elements[vertex] = into;
    }
    if (from) into->minRadius = std::min(into->minRadius, from->minRadius);
}

std::vector<std::shared_ptr<Utils::ElementData>> Utils::MakeUniqueElements(
    std::span<std::shared_ptr<ElementData>> elements) {
    std::vector<std::shared_ptr<ElementData>> unique;
    for (const auto& slot : elements) {
        if (!slot) continue;
        for (const int vertex : unique.emplace_back(slot)->verts) elements[vertex].reset();
    }
    return unique;
}

void SceneObjectExtensions::AddCurvatureRadius(const SceneObject& object, float maxRadius) {
    for (const auto& filter : object.GetComponentsInChildren<MeshFilter>()) EnsureCurvature(filter, maxRadius);
}

}  // namespace PLIX
