#pragma once

#include <optional>

#include "engine/graphics/renderer.h"
#include "engine/scene/transform.h"

namespace Kiro {

/// Draws a mesh that bones or a simulation deform. The pose is worked out on the CPU, once for all the passes that
/// draw it, so its bounds are always exact. A mesh without weights is drawn as it is.
///
/// Added to a live object that has a MeshRenderer, it takes over that one's mesh and materials and destroys it. The
/// MeshFilter stays.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    /// One for each bind pose. What hangs on a missing bone stays in the rest pose.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    /// Adds one to the object and takes over at once, also where no hook would run.
    static Ref<SkinnedMeshRenderer> AddTo(SceneObject& object);

    std::shared_ptr<Mesh> SharedMesh() const override { return sharedMesh; }
    Geometry CurrentGeometry() const override;

    /// Where the bones alone put the vertices, in the object's space.
    const std::vector<Vector3>& SkinnedPositions() const;
    /// Shows these positions, in the object's space, in place of the skinned ones; normals follow. One for each vertex.
    void SetSimulatedPositions(std::vector<Vector3> positions);
    void ClearSimulatedPositions() { _simulated.reset(); }

    /// Makes `result` a copy of the mesh as it is drawn now, in the object's space and without bones.
    void BakeMesh(Mesh& result) const;

private:
    void OnWake() override { TakeOverMeshRenderer(); }
    void TakeOverMeshRenderer();
    /// Null for a mesh that is not skinned.
    const Deformation* Skin() const;

    std::optional<Deformation> _simulated;
    mutable Deformation _skinned;
    mutable std::vector<Matrix4> _skinnedPose;
    mutable std::uint64_t _skinnedShape = 0;
};

}  // namespace Kiro
