/*
 * Turns rig files into templates for the two figures. BuildRig copies the loaded model, turns the
 * JSON extras of its nodes into components, collects the bone references and adds the animator.
 * RegisterRigTemplates offers each figure twice, plain and with the caller's decoration, and loads
 * nothing until a template or controller is asked for.
 */
#include "scenes/rigs.h"

#include <nlohmann/json.hpp>

#include "avatar/figure/brickling_avatar.h"
#include "avatar/figure/puppet_avatar.h"
#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/io/resources.h"
#include "engine/scene/template.h"
#include "frame/enums.h"
#include "frame/scene/hierarchy.h"
#include "skinning/procedural_skinning.h"

// A rig's file holds its bones, meshes and clips. What an editor would add to them rides in the extras of its nodes:
// see docs/content-formats.md.

namespace PLIX::AB {

using namespace AvatarBuilding;
using Building::Brickification::Voxelization, Building::Brickification::Voxelizer;

namespace {

// Needs at least three numbers, since at() throws on a shorter array.
Vector3 VectorOf(const nlohmann::json& numbers) {
    return {numbers.at(0).get<float>(), numbers.at(1).get<float>(), numbers.at(2).get<float>()};
}

// Has to run before anything animates the bone, as it takes the current local pose for the rest
// pose. A bone that is named in both lists still gets one constraint of each kind.
void RememberRestPose(const Transform& bone) {
    bone.Owner().GetOrAddComponent<PositionConstraint>()->translationAtRest = bone.LocalPosition();
    bone.Owner().GetOrAddComponent<RotationConstraint>()->rotationAtRest = bone.LocalEulerAngles();
}

void AddBoneBoxes(SceneObject& group, SceneObject& rig, const nlohmann::json& boxes) {
    // A group may have bone boxes and heat nodes, and both then share this controller.
    const auto controller = group.GetOrAddComponent<ProceduraSkinningController>();
    for (const nlohmann::json& box : boxes) {
        const auto bone = Utils::GetChildSceneObject(rig, box.at("bone").get<std::string>())->AddComponent<BoneData>();
        bone->areaOfEffect = Bounds::FromSize(VectorOf(box.at("center")), VectorOf(box.at("size")));
        bone->masterT = rig.GetTransform();
        RememberRestPose(bone->GetTransform());
        controller->bones.push_back(bone);
    }
}

void AddHeatNodes(SceneObject& group, SceneObject& rig, const nlohmann::json& names) {
    const auto controller = group.GetOrAddComponent<ProceduraSkinningController>();
    group.AddComponent<Voxelization>();
    const auto voxelizer = group.AddComponent<VoxelizeMesh>();
    for (const nlohmann::json& name : names) {
        const Ref<SceneObject> marker = Utils::GetChildSceneObject(rig, name.get<std::string>());
        // The marker hangs below the bone it belongs to, so it is the parent whose pose is kept.
        RememberRestPose(*marker->GetTransform().Parent());
        controller->heatNodes.push_back(marker->GetOrAddComponent<HeatNode>());
        // Filled in step with heatNodes, so the same index means the same marker in both lists.
        voxelizer->bones.emplace_back(marker->GetTransform());
    }
}

// The keys are independent of each other, and one node may carry several.
void ApplyExtras(SceneObject& node, SceneObject& rig, const nlohmann::json& extras) {
    if (extras.contains("sphere")) node.AddComponent<SphereCollider>()->radius = extras["sphere"].at("radius");
    if (extras.contains("capsule")) {
        const auto capsule = node.AddComponent<CapsuleCollider>();
        capsule->radius = extras["capsule"].at("radius");
        capsule->height = extras["capsule"].at("height");
    }
    if (extras.contains("heat")) {
        // The marker may already have its HeatNode from AddHeatNodes, depending on which node came
        // first.
        const auto source = node.GetOrAddComponent<HeatNode>();
        // Spreads the full heat over the voxels within reach. With a maximum of 100, voxels of 0.1
        // and a reach of 0.5, the loss is 20, used up after five voxels. The reach must not be
        // zero.
        source->loss = source->MaxHeat() * Voxelizer::PLIXVoxelSize / extras["heat"].at("reach").get<float>();
        DestroyNow(node.GetComponent<Renderer>());
    }
    if (extras.contains("boneBoxes")) AddBoneBoxes(node, rig, extras["boneBoxes"]);
    if (extras.contains("heatNodes")) AddHeatNodes(node, rig, extras["heatNodes"]);
}

// Model and animator controller share this path and are told apart by their type.
std::string PathOf(AvatarType figureType) { return "Rigs/" + EnumName(figureType); }

// Throws when the model is absent, so callers can use the result without a check.
std::shared_ptr<GltfModel> LoadRig(AvatarType figureType) {
    if (auto model = Resources::Load<GltfModel>(PathOf(figureType))) return model;
    throw FileNotFoundError(PathOf(figureType));
}

Ref<SceneObject> BuildRig(AvatarType figureType) {
    // Works on a copy, which leaves the loaded model unchanged for the next rig. The whole tree
    // exists before the extras are applied, so they can name bones anywhere in it.
    const Ref<SceneObject> rig = Instantiate(*LoadRig(figureType)->root);
    for (const auto& extras : rig->GetComponentsInChildren<NodeExtras>()) {
        ApplyExtras(extras->Owner(), *rig, nlohmann::json::parse(extras->json));
    }
    if (figureType == AvatarType::Brickling) {
        rig->AddComponent<BricklingBoneReferences>()->CollectBones();
    } else {
        rig->AddComponent<PuppetBoneReferences>()->CollectBones();
    }
    // Added last, when the rest poses have been taken.
    rig->AddComponent<Animator>(Resources::Load<AnimatorController>(PathOf(figureType)));
    return rig;
}

}  // namespace

void RegisterRigTemplates(const RigDecorator& decorateBuilderRig) {
    for (const AvatarType figureType : {AvatarType::Brickling, AvatarType::Puppet}) {
        Resources::Register<AnimatorController>(
            PathOf(figureType), [=] { return AnimatorController::FromClips(LoadRig(figureType)->animations, "Idle"); });
        Template::Register("AvatarPrefabs/ZadaviVIZ_" + EnumName(figureType), [=] { return BuildRig(figureType); });
        // Captures by value, so the decorator is copied and may be gone at the caller by the time
        // a rig is built. An empty one is allowed and leaves the rig plain.
        Template::Register("AvatarPrefabs/ZavureZezorod_" + EnumName(figureType), [=] {
            const Ref<SceneObject> rig = BuildRig(figureType);
            if (decorateBuilderRig) decorateBuilderRig(*rig, figureType);
            return rig;
        });
    }
}

}  // namespace PLIX::AB
