#pragma once

#include "engine/graphics/skinned_mesh_renderer.h"
#include "skinning/voxelize_mesh.h"

namespace PLIX::AvatarBuilding {

using Building::Brickification::HeatNode;
using Building::Brickification::VoxelizeMesh;

/// On a bone: a box along the world's axes. The deeper a vertex lies in it, the more the bone moves that vertex.
class BoneData final : public Component {
public:
    float boneWeight = 1;  ///< The exponent of the depth.
    Bounds areaOfEffect;   ///< Its centre is in the space of masterT; its size is in world units.
    Ref<Transform> masterT;

    Bounds GlobalBounds() const { return {masterT->TransformPoint(areaOfEffect.center), areaOfEffect.extents}; }
    bool InRange(const Vector3& position) const { return GlobalBounds().Contains(position); }
    /// To the nearest face; the largest float from outside.
    float DistanceToBone(const Vector3& position) const;
    /// The depth of the centre.
    float MaxDistance() const { return DistanceToBone(GlobalBounds().center); }
};

/// Binds the rigid meshes below its object to a rig's bones, on the spot and in the rest pose. Weights come from bone
/// boxes, from heat that flows through the voxels of the meshes, or from both.
///
/// The bone slots are the boxes' objects, then the heat nodes' parents. The constraints on a bone hold its rest pose.
class ProceduraSkinningController final : public Component {
public:
    static constexpr float ZERO_LOWER_LIMIT = 0.001f;

    std::vector<Ref<BoneData>> bones;
    std::vector<Ref<HeatNode>> heatNodes;
    int subdivideDensity = 0;

    /// Gives every skinned renderer below a weighted copy of its mesh. Done when it returns.
    void Skin();
    /// Puts the bones into the rest pose.
    void Restore() const;
    /// The part of Skin that follows the voxelizing.
    void PostVoxelizationSkin();

    /// The four strongest influences of each vertex, strongest first. A vertex that nothing reaches gets no weights,
    /// and a small red cube in the scene that points it out to whoever made the item.
    std::vector<BoneWeight> CalculateWeights(const Mesh& mesh, const Transform& rendererTransform,
                                             const VoxelizeMesh* voxelizedMesh) const;
    std::vector<Matrix4> ComputeBindPoses(const Transform& rendererTransform) const;

private:
    std::vector<Ref<Transform>> BoneSlots() const;
    static void SpawnDebugCube(const Vector3& position, std::size_t vertexIndex);
};

}  // namespace PLIX::AvatarBuilding
