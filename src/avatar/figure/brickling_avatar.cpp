/*
 * Dresses the rig of a Brickling with the items of its avatar. CollectBones looks up joints,
 * locators, mesh groups and cloth colliders by name, and PopulateNewAnimationRig equips the items
 * in a fixed order, with PlaceModel choosing how a type gets onto the rig. Torso and legs take
 * over meshes that the rig already has, through SetupAlreadyConstructedSceneItem, while the other
 * supported types get a model at a locator or joint. RemoveSceneItem follows the same split. The
 * bones must be collected before anything is placed.
 */
#include "avatar/figure/brickling_avatar.h"

#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/scene/hierarchy.h"
#include "frame/utils/text.h"
#include "model/compound_entity_tracker.h"
#include "model/drafts/model_draft.h"
#include "model/scene/scene_brick.h"

namespace PLIX::ZadaviVIZ {

using enum ItemType;
using ZadaviVIZLogCategories::AVATAR_BUILDING;

void BricklingBoneReferences::CollectBones() {
    hipT = GetBone("hip");
    spine1T = GetBone("spine01");
    spine5T = GetBone("spine05");
    spine6T = GetBone("spine06");
    neckJoint = GetBone("neck");
    headT = GetBone("head");
    detachTorsoT = GetBone("detachTorso_offset_grp");
    leftArmT = GetBone("armUp_L");
    leftForeArmT = GetBone("arm_L");
    // Wrist and hand share one bone here, so moving either moves the other.
    leftWristT = leftHandT = GetBone("hand_L");
    rightArmT = GetBone("armUp_R");
    rightForeArmT = GetBone("arm_R");
    rightWristT = rightHandT = GetBone("hand_R");

    torsoLocator = GetBone("torso_loc");
    hipLocator = GetBone("hip_loc");
    headLocator = GetBone("head_loc");
    leftHandLocator = GetBone("hand_L_loc");
    rightHandLocator = GetBone("hand_R_loc");

    meshesT = GetBone("Geo_grp");
    torsoMeshesT = GetBone("Torso");
    legsT = GetBone("Legs");
    expressionSurface = GetBone("Face");
    headPart = GetBone("Head");

    clothCollider1 = GetCollider<CapsuleCollider>("ClothCollider1");
    clothCollider2 = GetCollider<CapsuleCollider>("ClothCollider2");
    leftArmClothCollider = GetCollider<SphereCollider>("LeftArmClothCollider");
    leftForeArmClothCollider = GetCollider<SphereCollider>("LeftForeArmClothCollider");
    leftHandClothCollider = GetCollider<SphereCollider>("LeftHandClothCollider");
    rightArmClothCollider = GetCollider<SphereCollider>("RightArmClothCollider");
    rightForeArmClothCollider = GetCollider<SphereCollider>("RightForeArmClothCollider");
    rightHandClothCollider = GetCollider<SphereCollider>("RightHandClothCollider");
}

void BricklingAvatar::PopulateNewAnimationRig(bool addMiscComponents) {
    // PlaceModel and its helpers read _bones, so it has to be set before the first item is
    // equipped.
    _bones = AvatarBoneReferences.As<BricklingBoneReferences>();
    if (addMiscComponents) {
        clothCapsuleColliders = {_bones->clothCollider1, _bones->clothCollider2};
        // Each pair spans one arm segment; the forearm sphere stands in two pairs so that the
        // segments join there.
        clothSphereColliderPairs = {{_bones->leftArmClothCollider, _bones->leftForeArmClothCollider},
                                    {_bones->leftForeArmClothCollider, _bones->leftHandClothCollider},
                                    {_bones->rightArmClothCollider, _bones->rightForeArmClothCollider},
                                    {_bones->rightForeArmClothCollider, _bones->rightHandClothCollider}};
    }
    // An item that moves others comes after them.
    const auto first = [this](ItemType type, int id = 0) { return GetFirstItemForItemType(type, id); };
    EquipAll({first(HeadAccessory), first(HeadAccessory, 1), first(Head), first(Torso)}, addMiscComponents);
    EquipAll(GetItemsForItemType(HandAccessory), addMiscComponents);
    EquipAll({first(Legs), first(Waist)}, addMiscComponents);
    EquipAll(GetItemsForItemType(NeckAccessory), addMiscComponents);
    EquipAll({first(Cape)}, addMiscComponents);
}

void BricklingAvatar::CheckWearable(const ItemDraft& draft) const {
    if (draft.ItemType != HairAccessory) return;
    PLIXLogger::LogError<NotSupportedError>(AVATAR_BUILDING, "Cannot equip 'HairAccessory' item '{0}' on a Brickling",
                                            draft.GUID);
}

Ref<SceneItem> BricklingAvatar::PlaceModel(BaseItem& item, bool addMiscComponents, bool) {
    switch (item.Type()) {
        case HeadAccessory: return CreateSceneItem(item, _bones->headLocator);
        case Head: return PlaceHead(item, addMiscComponents);
        case NeckAccessory: {
            const std::string& path = item.Draft->CustomItemSettings.CustomSkinnedParentPath;
            // A path that leads nowhere ends like an empty one: custom is null and the neck joint
            // is used.
            const Ref<Transform> custom = path.empty() ? nullptr : AnimatedGO->GetTransform().Find(path);
            return PlaceNeckAccessory(item, _bones->torsoLocator, custom ? custom : _bones->neckJoint);
        }
        case Cape: return PlaceCape(item, _bones->torsoLocator, _bones->neckJoint, addMiscComponents);
        case Torso: return SetupAlreadyConstructedSceneItem(item, _bones->detachTorsoT->Owner(), *_bones->torsoMeshesT);
        case Waist: return PlaceWaist(item);
        case HandAccessory: return PlaceInHand(item);
        case Legs: return SetupAlreadyConstructedSceneItem(item, _bones->legsT->Owner(), *_bones->legsT);
        default:
            PLIXLogger::LogWarning(AVATAR_BUILDING, "Equipping item type '{0}' on a Brickling is not supported",
                                   EnumName(item.Type()));
            return {};
    }
}

Ref<SceneItem> BricklingAvatar::PlaceHead(BaseItem& item, bool addMiscComponents) {
    const auto model = CreateSceneItem(item, _bones->headLocator);
    TransformData().ApplyToTransformLocal(model->GetTransform());

    SceneObject& face = _bones->expressionSurface->Owner();
    // Hidden before it is known whether this head brings a face, so that one without does not show
    // the face of an earlier head.
    face.SetActive(false);
    if (!TakeFace(item, addMiscComponents)) return model;
    std::vector<Ref<SceneObject>> prints;
    // The rig's face surface carries the expression from here on; the printed surfaces of the
    // model would show a second face with it.
    for (const auto& printed : Utils::GetAllChildren(model->GetTransform(), "DecorationSurfaces", prints)) {
        printed->SetActive(false);
    }
    StartFace(face);
    return model;
}

Ref<SceneItem> BricklingAvatar::PlaceWaist(BaseItem& item) {
    // The object lives until the function returns, so the placing, the move to the hip and the
    // effect all happen while it is held.
    const InitialPose pose(*this);
    const auto model = CreateSceneItem(item, _bones->torsoLocator);
    // Takes back the lift of an earlier waist, so that the effect below starts from zero and not
    // on top of the old offset.
    _bones->detachTorsoT->SetLocalPosition({});
    // It moves to the hip first, so that it stays behind when its effect lifts the torso.
    model->GetTransform().SetParent(_bones->hipT);
    PerformSceneTransformEffects(item, 1);
    return model;
}

Ref<SceneItem> BricklingAvatar::PlaceInHand(BaseItem& item) {
    const InitialPose pose(*this);
    // Field 1 is the left hand; any other id ends up in the right one.
    const bool left = item.BaseConnection->ID() == 1;
    const auto model = CreateSceneItem(item, left ? _bones->leftHandLocator : _bones->rightHandLocator);
    model->GetTransform().SetParent(left ? _bones->leftHandT : _bones->rightHandT);
    return model;
}

// Pairs the meshes with parts first and adds components to the target only when all were found.
// Both errors come before that, so a failed call leaves no new components there; containers made
// by then stay and are reused by the next call.
Ref<SceneItem> BricklingAvatar::SetupAlreadyConstructedSceneItem(BaseItem& item, SceneObject& target,
                                                                 const Transform& meshes) {
    std::vector<std::pair<std::shared_ptr<QORLib::Part>, Ref<SceneObject>>> parts;
    std::map<std::string, int> occurrences;
    for (const Ref<Transform>& mesh : meshes.Children()) {
        const std::string id = FromVXToPartID(mesh->Name());
        // Meshes of the same shape are told apart by their order. "VX0042_1" and "VX0042_2" both
        // give the id 42, so the one met first asks for part 42 number 1 and the other for number
        // 2.
        auto part = item.GetBldxPartForID(id, ++occurrences[id]);
        if (!part)
            throw Error(fmt::format("The item '{}' has no part for the mesh {}", item.Draft->GUID, mesh->Name()));
        parts.emplace_back(std::move(part), CreateScenePartContainer(*mesh));
    }
    const auto modelDraft = item.Draft->GetModelDraft();
    if (!modelDraft || modelDraft->BricksMap.empty()) throw Error("The item '" + item.Draft->GUID + "' is not loaded");

    const auto model = target.AddComponent<SceneItem>();
    const auto brick = target.AddComponent<SceneBrick>();
    model->BaseItem = item;
    model->SceneBricks = {brick};
    // Only the first brick of the draft is used: the rig's meshes count as the parts of one brick.
    brick->QuickSetup(modelDraft->BricksMap.front().draft, modelDraft->BricksMap.front().brick);
    CompoundEntityTracker::Instance().Register(item.Draft, target, true, true);
    brick->ConstructWithExistingParts(parts);
    brick->SetVisibility(SceneBrickVisibility::Visible, false);
    return model;
}

// Strips "VX", then leading zeros, then the suffix: "VX0042_1" becomes "0042_1", "42_1" and "42".
// Without an underscore the rest is kept whole, and a name of nothing but zeros gives an empty id.
std::string BricklingAvatar::FromVXToPartID(std::string_view vxName) {
    std::string id = Utils::ReplaceAll(std::string(vxName), "VX", "");
    id.erase(0, id.find_first_not_of('0'));
    // "VX000_1" is down to "_1" here; cutting at the underscore would leave nothing, so it is
    // returned as it is.
    return id.starts_with('_') ? id : id.substr(0, id.find('_'));
}

// Wraps the mesh in an object of the same name, once. That name is the mark: when the first child
// is called like the mesh, it is a container from an earlier dressing and is returned unchanged,
// so repeated equipping does not nest containers.
Ref<SceneObject> BricklingAvatar::CreateScenePartContainer(Transform& mesh) {
    if (mesh.ChildCount() > 0 && mesh.Child(0)->Name() == mesh.Name()) return mesh.Owner();
    const auto container = SceneObject::Create(mesh.Name(), mesh.Parent());
    mesh.SetParent(container->GetTransform(), Keep::LocalPose);
    return container;
}

void BricklingAvatar::RemoveSceneItem(Ref<SceneItem> sceneItem, bool unloadResources) {
    // SetupAlreadyConstructedSceneItem fills SceneBricks, so an item with none did not come from
    // there and is left to the base class.
    if (!sceneItem || sceneItem->SceneBricks.empty()) return Avatar::RemoveSceneItem(sceneItem, unloadResources);

    // The meshes belong to the rig and stay; only the components that dressed them go.
    const BaseItem& item = *sceneItem->BaseItem;
    const auto instance = sceneItem->Owner().GetComponent<CompoundEntityInstance>();
    instance->ReleaseMaterials(false);
    // Off the list before OnItemChanged runs, so that the item is no longer found there when the
    // change is announced.
    std::erase(AllSceneItems, sceneItem);
    if (unloadResources) {
        instance->UnloadCompoundEntity(item.Draft, instance->UnloadRecipes);
    } else {
        CompoundEntityTracker::Instance().Remove(item.Draft);
    }
    OnItemChanged({}, item.Type(), item.BaseConnection->ID());

    instance->Detach();
    const Ref<SceneBrick> brick = sceneItem->SceneBricks.front();
    // Parts go before the brick, because the brick holds the list of them, and the SceneItem goes
    // last.
    for (const auto& part : brick->Parts) DestroyNow(part);
    DestroyNow(brick);
    DestroyNow(sceneItem);
}

}  // namespace PLIX::ZadaviVIZ
