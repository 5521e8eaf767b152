#include "frame/scene/bounds.h"

#include "engine/graphics/skinned_mesh_renderer.h"

namespace PLIX {

void BoundsUtils::Include(std::optional<Bounds>& box, const Bounds& more) {
    if (box) {
        box->Encapsulate(more);
    } else {
        box = more;
    }
}

std::optional<Bounds> BoundsUtils::CalculateBounds(std::span<const Ref<Renderer>> renderers, bool includeSkin) {
    std::optional<Bounds> box;
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer && renderer->Owner().IsActive() && (includeSkin || !renderer.As<SkinnedMeshRenderer>())) {
            Include(box, renderer->WorldBounds());
        }
    }
    return box;
}

Bounds BoundsUtils::CalculateVerticesBounds(std::span<const Ref<Renderer>> renderers) {
    std::optional<Bounds> box;
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer || !renderer->Owner().IsActiveSelf()) continue;
        std::vector<Vector3> vertices = LocalVertices(renderer->Owner());
        const Matrix4 toWorld = renderer->GetTransform().LocalToWorld();
        for (Vector3& vertex : vertices) vertex = MultiplyPoint(toWorld, vertex);
        if (!vertices.empty()) Include(box, BoundsOf(vertices));
    }
    return box.value_or(Bounds{});
}

std::vector<Vector3> BoundsUtils::LocalVertices(const SceneObject& object) {
    if (const auto filter = object.GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
        return filter->sharedMesh->Positions();
    }
    Mesh posed;
    if (const auto skin = object.GetComponent<SkinnedMeshRenderer>()) skin->BakeMesh(posed);
    return posed.Positions();
}

Vector3 BoundsUtils::GetHierarchyScale(Ref<Transform> transform) {
    Vector3 scale(1);
    for (; transform; transform = transform->Parent()) scale *= transform->LocalScale();
    return scale;
}

Bounds Utils::GetCombinedBounds(std::span<const Ref<SceneObject>> objects) {
    std::optional<Bounds> box;
    for (const Ref<SceneObject>& object : objects) {
        if (object) BoundsUtils::Include(box, GetAABounds<MeshRenderer>(*object));
    }
    return box.value_or(Bounds{});
}

Bounds Utils::GetObjectBoundsWithOffset(SceneObject& object, Vector3& offset) {
    Transform& transform = object.GetTransform();
    const Quaternion rotation = transform.LocalRotation();
    transform.SetRotation({});
    offset = transform.Position() - GetAABounds<MeshRenderer>(object).center;
    transform.SetLocalRotation(rotation);
    return GetAABounds<MeshRenderer>(object);
}

std::array<Vector3, 8> Utils::GetBoundsCorners(const Bounds& box) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) corners[i] = glm::mix(box.Min(), box.Max(), glm::bvec3(i & 4, i & 2, i & 1));
    return corners;
}

}  // namespace PLIX
