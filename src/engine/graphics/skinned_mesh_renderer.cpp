/*
 * Bends a mesh by its bones on the CPU and offers the result as a Deformation. CurrentGeometry
 * prefers positions given through SetSimulatedPositions and otherwise calls Skin, which recomputes
 * only when the pose or the mesh's shape has changed. BakeMesh writes whichever of these applies
 * into a plain mesh.
 */
#include "engine/graphics/skinned_mesh_renderer.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace Kiro {

namespace {

/// Weights that name no bone of the pose are left out; a vertex without any stays where it is.
Matrix4 BlendBones(const BoneWeight& influence, const std::vector<Matrix4>& pose) {
    Matrix4 blend(0);
    float total = 0;
    for (std::size_t i = 0; i < influence.bones.size(); ++i) {
        const float weight = influence.weights[i];
        // Written as a negation so that a NaN weight is skipped too.
        if (!(weight > 0) || std::size_t(influence.bones[i]) >= pose.size()) continue;
        blend += pose[influence.bones[i]] * weight;
        total += weight;
    }
    // Dividing by the total makes up for skipped bones: weights 0.5 and 0.25 count as 2/3 and 1/3.
    return total > 0 ? blend * (1 / total) : Matrix4(1);
}

}  // namespace

Ref<SkinnedMeshRenderer> SkinnedMeshRenderer::AddTo(SceneObject& object) {
    const auto renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->TakeOverMeshRenderer();
    return renderer;
}

// Fills in only what is still unset here. The plain renderer goes last, after its materials were
// copied, since otherwise both would draw the mesh.
void SkinnedMeshRenderer::TakeOverMeshRenderer() {
    const auto plain = Owner().GetComponent<MeshRenderer>();
    if (!sharedMesh) {
        if (const auto filter = Owner().GetComponent<MeshFilter>()) sharedMesh = filter->sharedMesh;
    }
    if (!plain) return;
    if (sharedMaterials.empty()) sharedMaterials = plain->sharedMaterials;
    DestroyNow(plain);
}

// Null means that the mesh is to be drawn as it is: it has no bones or bind poses, or its weights
// do not match its vertices one to one. The result points to a cache that a later call may
// overwrite.
const Deformation* SkinnedMeshRenderer::Skin() const {
    if (!sharedMesh || bones.empty() || sharedMesh->bindPoses.empty()) return nullptr;
    const Mesh& mesh = *sharedMesh;
    const std::size_t count = mesh.Positions().size();
    if (mesh.BoneWeights().size() != count) return nullptr;

    const Matrix4 worldToLocal = GetTransform().WorldToLocal();
    std::vector<Matrix4> pose(mesh.bindPoses.size());
    for (std::size_t i = 0; i < pose.size() && i < bones.size(); ++i) {
        // Read from right to left: from the mesh's rest pose into the bone's space, out to the
        // world, and back into this object's space.
        if (bones[i]) pose[i] = worldToLocal * bones[i]->LocalToWorld() * mesh.bindPoses[i];
    }
    if (pose == _skinnedPose && mesh.ShapeVersion() == _skinnedShape) return &_skinned;

    const bool hasNormals = mesh.Normals().size() == count;
    _skinned.positions.resize(count);
    _skinned.normals.resize(hasNormals ? count : 0);
    Matrix4 blend;
    for (std::size_t i = 0; i < count; ++i) {
        // Neighbouring vertices of a rigid piece share their weights.
        const BoneWeight& influence = mesh.BoneWeights()[i];
        if (i == 0 || influence != mesh.BoneWeights()[i - 1]) blend = BlendBones(influence, pose);
        _skinned.positions[i] = MultiplyPoint(blend, mesh.Positions()[i]);
        if (!hasNormals) continue;
        const Vector3 normal = MultiplyVector(blend, mesh.Normals()[i]);
        // The blend may scale, so the length is set back to one; the tiny term keeps a zero normal
        // from dividing by zero.
        _skinned.normals[i] = normal / std::sqrt(glm::dot(normal, normal) + 1e-20f);
    }
    _skinned.bounds = BoundsOf(_skinned.positions);
    _skinned.positionStream.stale = _skinned.normalStream.stale = true;
    _skinnedPose = std::move(pose);
    _skinnedShape = mesh.ShapeVersion();
    return &_skinned;
}

Renderer::Geometry SkinnedMeshRenderer::CurrentGeometry() const {
    Geometry geometry = Renderer::CurrentGeometry();
    // Simulated positions apply only while their count fits, so after a change to a mesh of
    // another size the bones take over again.
    const bool simulated = _simulated && sharedMesh && _simulated->positions.size() == sharedMesh->Positions().size();
    geometry.deformation = simulated ? &*_simulated : Skin();
    return geometry;
}

// Simulated positions are ignored here. The reference is to shared storage, so copy it to keep it
// past the next change.
const std::vector<Vector3>& SkinnedMeshRenderer::SkinnedPositions() const {
    static const std::vector<Vector3> none;
    if (const Deformation* skinned = Skin()) return skinned->positions;
    return sharedMesh ? sharedMesh->Positions() : none;
}

void SkinnedMeshRenderer::SetSimulatedPositions(std::vector<Vector3> positions) {
    if (!sharedMesh) return;
    if (!_simulated) _simulated.emplace();
    // Normals and bounds are computed first, because the positions are moved away below.
    _simulated->normals = SmoothNormals(positions, sharedMesh->Triangles());
    _simulated->bounds = BoundsOf(positions);
    _simulated->positions = std::move(positions);
    _simulated->positionStream.stale = _simulated->normalStream.stale = true;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& result) const {
    const Geometry geometry = CurrentGeometry();
    if (!geometry.mesh) return result.Clear();
    result = *geometry.mesh;
    // The baked positions already contain the pose, so the bone data is removed to keep it from
    // being applied twice.
    result.bindPoses.clear();
    result.SetBoneWeights({});
    if (!geometry.deformation) return;
    result.SetPositions(geometry.deformation->positions);
    result.SetNormals(geometry.deformation->normals);
}

}  // namespace Kiro
