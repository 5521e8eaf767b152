/*
 * Binds meshes to a rig by computing weights and bind poses for copies of them. Skin puts the
 * bones into the rest pose, has the voxels heated if there is a VoxelizeMesh beside it, and then
 * handles each skinned renderer: copy, subdivide, weigh, bind. Box depth and heat are normalised
 * as separate groups and then merged into one short list for each vertex. Weights, bind poses and
 * the renderer's bones all refer to a bone by its place in BoneSlots, so these three must keep the
 * same order.
 */
#include "skinning/procedural_skinning.h"

#include <algorithm>

#include "engine/animation/constraints.h"
#include "engine/graphics/primitives.h"
#include "skinning/subdivider.h"

namespace PLIX::AvatarBuilding {

using Building::Brickification::HeatData;

namespace {

/// The influences on one vertex.
class Influences {
public:
    // Emptying a vector keeps its capacity, so one object can serve all vertices without
    // allocating again for each.
    void Clear() { _all.clear(); }
    bool IsEmpty() const { return _all.empty(); }
    std::size_t Count() const { return _all.size(); }
    void Add(std::size_t slot, float weight) { _all.push_back({int(slot), weight}); }

    /// Makes those from `first` on add up to one.
    void Normalize(std::size_t first) {
        // An empty group passes through without a division. A group with members needs a sum above
        // zero.
        const auto group = std::span(_all).subspan(first);
        float sum = 0;
        for (const Influence& influence : group) sum += influence.weight;
        for (Influence& influence : group) influence.weight /= sum;
    }

    BoneWeight Strongest() {
        std::ranges::sort(_all, [](const Influence& a, const Influence& b) {
            // Equal weights are ordered by slot, which makes the choice of survivors repeatable.
            return a.weight != b.weight ? a.weight > b.weight : a.slot < b.slot;
        });
        BoneWeight result;
        _all.resize(std::min(_all.size(), result.bones.size()));
        // Scales again after the cut, so the survivors take over the share of those dropped. Box
        // weights 0.75 and 0.25 with a single heat weight of 1 sum to 2 and become 0.5, 0.375 and
        // 0.125.
        Normalize(0);
        for (std::size_t i = 0; i < _all.size(); ++i) {
            result.bones[i] = _all[i].slot;
            result.weights[i] = _all[i].weight;
        }
        return result;
    }

private:
    struct Influence {
        int slot;
        float weight;
    };
    std::vector<Influence> _all;
};

/// Negative outside the box.
float DepthIn(const Bounds& box, const Vector3& point) {
    // On each axis this is the distance to the nearer face, and the smallest of the three decides.
    // With extents 1, 2, 3 and a point 0.5 off centre along x, the depths are 0.5, 2 and 3, so the
    // result is 0.5.
    const Vector3 depth = box.extents - glm::abs(point - box.center);
    return std::min({depth.x, depth.y, depth.z});
}

}  // namespace

float BoneData::DistanceToBone(const Vector3& position) const {
    const float depth = DepthIn(GlobalBounds(), position);
    return depth >= 0 ? depth : std::numeric_limits<float>::max();
}

void ProceduraSkinningController::Skin() {
    if (!Owner().IsActiveSelf()) return;
    // Comes before the voxelizing, so that the bones and the markers attached to them are at rest
    // when the heat is placed.
    Restore();
    if (const auto voxelizer = Owner().GetComponent<VoxelizeMesh>()) {
        voxelizer->StartVoxelizing([this] { PostVoxelizationSkin(); });
    } else {
        PostVoxelizationSkin();
    }
}

std::vector<Ref<Transform>> ProceduraSkinningController::BoneSlots() const {
    std::vector<Ref<Transform>> slots;
    slots.reserve(bones.size() + heatNodes.size());
    for (const auto& bone : bones) slots.emplace_back(bone->GetTransform());
    // Heat nodes follow the boxes, so node n has slot bones.size() + n. A bone with both a box and
    // a node appears twice.
    for (const auto& node : heatNodes) slots.push_back(node->GetTransform().Parent());
    return slots;
}

void ProceduraSkinningController::Restore() const {
    for (const Ref<Transform>& bone : BoneSlots()) {
        // A bone without a constraint keeps its present value, for position and rotation
        // separately.
        if (const auto rest = bone->Owner().GetComponent<PositionConstraint>())
            bone->SetLocalPosition(rest->translationAtRest);
        if (const auto rest = bone->Owner().GetComponent<RotationConstraint>())
            bone->SetLocalEulerAngles(rest->rotationAtRest);
    }
}

void ProceduraSkinningController::PostVoxelizationSkin() {
    // Surfaces that are hidden now are bound too, and so is a figure that is hidden as a whole.
    for (const auto& renderer : Owner().GetComponentsInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) {
        if (!renderer->sharedMesh) continue;
        // Works on a copy, so other users of the shared mesh see no change.
        const auto mesh = std::make_shared<Mesh>(*renderer->sharedMesh);
        // Must come before the weights: it adds vertices, and its passes discard bone weights.
        Subdivider::Subdivide(*mesh, subdivideDensity);
        const Transform& transform = renderer->GetTransform();
        mesh->SetBoneWeights(
            CalculateWeights(*mesh, transform, renderer->Owner().GetComponentInParent<VoxelizeMesh>().Get()));
        mesh->bindPoses = ComputeBindPoses(transform);
        renderer->bones = BoneSlots();
        renderer->sharedMesh = mesh;
    }
}

std::vector<BoneWeight> ProceduraSkinningController::CalculateWeights(const Mesh& mesh,
                                                                      const Transform& rendererTransform,
                                                                      const VoxelizeMesh* voxelizedMesh) const {
    // The boxes are taken in world space once, since they do not depend on the vertex.
    std::vector<Bounds> boxes(bones.size());
    std::ranges::transform(bones, boxes.begin(), [](const auto& bone) { return bone->GlobalBounds(); });

    std::vector<BoneWeight> weights;
    weights.reserve(mesh.Positions().size());
    Influences influences;
    for (const Vector3& vertex : mesh.Positions()) {
        const Vector3 point = rendererTransform.TransformPoint(vertex);
        influences.Clear();
        for (std::size_t slot = 0; slot < boxes.size(); ++slot) {
            const float depth = DepthIn(boxes[slot], point);
            // The lower limit gives a vertex exactly on a face, at depth 0, a small weight instead
            // of none, and it keeps the sum above zero. A depth of 0.5 with exponent 2 gives 0.25.
            if (depth >= 0) influences.Add(slot, std::max(std::pow(depth, bones[slot]->boneWeight), ZERO_LOWER_LIMIT));
        }
        // Boxes and heat are each brought to a sum of one, so neither outweighs the other through
        // its units.
        influences.Normalize(0);

        if (voxelizedMesh) {
            const std::size_t firstHeated = influences.Count();
            std::vector<HeatData> heat = voxelizedMesh->GetHighHeatForVert(point);
            // Low heat is only a fallback for vertices whose voxel has no High heat.
            if (heat.empty()) heat = voxelizedMesh->GetLowHeatForVert(point);
            for (const auto& [source, amount] : heat) {
                // Heat from a node that is not in heatNodes has no slot and is dropped. The rest
                // is divided by its own maximum, so that sources with different starting values
                // compare fairly.
                const auto node = std::ranges::find(heatNodes, source);
                if (node != heatNodes.end())
                    influences.Add(bones.size() + (node - heatNodes.begin()), amount / source->MaxHeat());
            }
            influences.Normalize(firstHeated);
        }
        // The weight of this vertex is not stored yet, so the size equals its index, which becomes
        // the cube's name.
        if (influences.IsEmpty()) SpawnDebugCube(point, weights.size());
        weights.push_back(influences.Strongest());
    }
    return weights;
}

std::vector<Matrix4> ProceduraSkinningController::ComputeBindPoses(const Transform& rendererTransform) const {
    // Restored here as well, because this method can be called on its own and the poses must
    // describe the bones at rest.
    Restore();
    std::vector<Matrix4> poses;
    // Takes a vertex from the renderer's space through the world into the bone's space. While the
    // bone is at rest, its own matrix undoes the second half and the mesh keeps its shape.
    for (const Ref<Transform>& bone : BoneSlots())
        poses.push_back(bone->WorldToLocal() * rendererTransform.LocalToWorld());
    return poses;
}

void ProceduraSkinningController::SpawnDebugCube(const Vector3& position, std::size_t vertexIndex) {
    const auto cube = SceneObject::Create(std::to_string(vertexIndex));
    cube->GetTransform().SetPosition(position);
    cube->GetTransform().SetLocalScale(Vector3(0.01f));
    cube->AddComponent<MeshFilter>(Primitives::Cube());
    const auto red = Material::Create("Unlit/Texture");
    red->SetMainColor({1, 0, 0});
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
}

}  // namespace PLIX::AvatarBuilding
