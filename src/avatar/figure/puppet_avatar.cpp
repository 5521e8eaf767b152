/*
 * Dresses the slim figure's rig. The bones and colliders are looked up by name first, because
 * PopulateNewAnimationRig reads them before it equips the outfit type by type. Each model goes
 * through PlaceModel to the method for its kind, which hangs it below the bone or geometry group
 * that is to carry it. Torso and legs are split over two groups and skinned there. Skin colour
 * comes last, once a model's renderers are final, and is written to each renderer's own material.
 */
#include "avatar/figure/puppet_avatar.h"

#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/skin_paint_maps.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "frame/constants.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/scene/hierarchy.h"
#include "frame/utils/numbers.h"
#include "model/compound_entity_tracker.h"
#include "model/materials/material_factory.h"
#include "model/scene/scene_brick.h"
#include "skinning/procedural_skinning.h"

namespace PLIX::ZadaviVIZ {

using enum ItemType;
using Constants::SHADER_PAINT_MAP;
using ZadaviVIZLogCategories::AVATAR_BUILDING;

namespace {

// What follows the prefix is the design id of a head, which ExpressionSurfaceFor compares as text.
constexpr std::string_view ExpressionMeshPrefix = "ExpressionMesh_";

/// The leading digits of a design id say what the part is for.
enum class PartRole { Arm = 23, Hip = 24 };
// The division drops the last seven digits, so design 231234567 gives 23, an arm. Any other
// quotient equals neither role, and PlaceSkinned leaves such a part where it is.
PartRole RoleOf(const ScenePart& part) { return PartRole(part.PartRef->Design.Id / 10'000'000); }

// SkinColor falls back on the first entry, so the list must not be empty.
const std::vector<std::string>& SkinChoices() { return ItemStorage::SkinColorSelectionIDs.at(AvatarType::Puppet); }

Color ColorOf(const std::string& id) { return MaterialFactory::Instance().GetMaterialColor(Utils::ParseInt(id)); }

// Goes by the colour and not by the material id: whatever has the same main colour as one of the
// choices counts as skin.
bool IsSkinColored(const Material& material) {
    return std::ranges::any_of(SkinChoices(),
                               [&](const std::string& id) { return ColorOf(id) == material.MainColor(); });
}

/// They know their parts and renderers wherever those are now: some leave the model for another group of the rig.
std::vector<Ref<SceneBrick>> BricksOf(const SceneItem& model) {
    return model.Owner().GetComponent<CompoundEntityInstance>()->Bricks;
}

}  // namespace

// A name that the rig lacks leaves its reference empty after a warning, and the search goes on
// with the next.
void PuppetBoneReferences::CollectBones() {
    chest = GetBone("spine06");
    head = GetBone("head");
    neck = GetBone("neck");
    // Mind the names: shoulderL is the object "Locator_ShoulderL", while shoulderLLocator is
    // "shoulder_L". PlaceInHand measures from the former. The right side is the same.
    shoulderL = GetBone("Locator_ShoulderL");
    shoulderLLocator = GetBone("shoulder_L");
    shoulderLOffset = GetBone("armOffset_L_grp");
    armUpL = GetBone("armUp_L");
    armL = GetBone("arm_L");
    leftWristT = GetBone("wrist_L");
    leftWristLocator = GetBone("wrist_L_loc");
    shoulderR = GetBone("Locator_ShoulderR");
    shoulderRLocator = GetBone("shoulder_R");
    shoulderROffset = GetBone("armOffset_R_grp");
    armUpR = GetBone("armUp_R");
    armR = GetBone("arm_R");
    rightWristT = GetBone("wrist_R");
    rightWristLocator = GetBone("wrist_R_loc");

    torsoLocator = GetBone("torso_loc");
    headAccessoryLocator = GetBone("headAccessory_loc");
    headGeometry = GetBone("headGeo_grp");
    torsoGeoGroupT = GetBone("torsoGeo_grp");
    hipsGeoGroupT = GetBone("hipsGeo_grp");
    armsGeoGroupT = GetBone("armsGeo_grp");
    legsGeoGroupT = GetBone("legsGeo_grp");
    // Inactive objects count too, because PlaceHead switches the surfaces off and they must still
    // be found afterwards.
    expressionMeshes = Owner().GetComponentsInChildren<Transform>(Search::IncludeInactive);
    std::erase_if(expressionMeshes,
                  [](const auto& object) { return !object->Name().starts_with(ExpressionMeshPrefix); });
    defaultExpressionSurface = expressionMeshes.empty() ? nullptr : expressionMeshes.front();

    clothCollider = GetCollider<CapsuleCollider>("ClothCollider");
    leftArmClothCollider = GetCollider<SphereCollider>("LeftShoulderClothCollider");
    leftForeArmClothCollider = GetCollider<SphereCollider>("LeftElbowClothCollider");
    leftHandClothCollider = GetCollider<SphereCollider>("LeftWristClothCollider");
    leftHipClothCollider = GetCollider<SphereCollider>("LeftHipClothCollider");
    leftBallClothCollider = GetCollider<SphereCollider>("LeftLegClothCollider");
    rightArmClothCollider = GetCollider<SphereCollider>("RightShoulderClothCollider");
    rightForeArmClothCollider = GetCollider<SphereCollider>("RightElbowClothCollider");
    rightHandClothCollider = GetCollider<SphereCollider>("RightWristClothCollider");
    rightHipClothCollider = GetCollider<SphereCollider>("RightHipClothCollider");
    rightBallClothCollider = GetCollider<SphereCollider>("RightLegClothCollider");
}

void PuppetAvatar::PopulateNewAnimationRig(bool addMiscComponents) {
    _bones = AvatarBoneReferences.As<PuppetBoneReferences>();
    clothCapsuleColliders = {_bones->clothCollider};
    // Neighbouring pairs share a sphere: the elbow ends the upper arm's pair and begins the
    // forearm's. A leg has a single pair, which starts at the hip.
    clothSphereColliderPairs = {{_bones->leftArmClothCollider, _bones->leftForeArmClothCollider},
                                {_bones->leftForeArmClothCollider, _bones->leftHandClothCollider},
                                {_bones->leftHipClothCollider, _bones->leftBallClothCollider},
                                {_bones->rightArmClothCollider, _bones->rightForeArmClothCollider},
                                {_bones->rightForeArmClothCollider, _bones->rightHandClothCollider},
                                {_bones->rightHipClothCollider, _bones->rightBallClothCollider}};

    const auto first = [this](ItemType type) { return GetFirstItemForItemType(type, 0); };
    // The head accessory has to be on before the hair, since PlaceHair hangs hair from the
    // accessory's model and gives up without one.
    EquipAll({first(Torso), first(Head), first(HeadAccessory)}, addMiscComponents);
    EquipAll(GetItemsForItemType(HairAccessory), addMiscComponents);
    EquipAll({first(Cape)}, addMiscComponents);
    EquipAll(GetItemsForItemType(NeckAccessory), addMiscComponents);
    EquipAll(GetItemsForItemType(HandAccessory), addMiscComponents);
    EquipAll({first(Legs)}, addMiscComponents);
}

// Only waist items are reported here. Other types that a puppet cannot take reach the default
// branch of PlaceModel, which warns and gives no model.
void PuppetAvatar::CheckWearable(const ItemDraft& draft) const {
    if (draft.ItemType != Waist) return;
    PLIXLogger::LogError<Error>(AVATAR_BUILDING, "Cannot equip 'Waist' item '{0}' on a Puppet", draft.ItemName);
}

// Of the two flags, addMiscComponents matters to heads and capes only, and skinItem to torso and
// legs only. An empty result means that nothing was placed.
Ref<SceneItem> PuppetAvatar::PlaceModel(BaseItem& item, bool addMiscComponents, bool skinItem) {
    switch (item.Type()) {
        case HairAccessory: return PlaceHair(item);
        case HeadAccessory: {
            const auto model = CreateSceneItem(item, _bones->headAccessoryLocator);
            ApplySkinColor(*model);
            return model;
        }
        case Head: return PlaceHead(item, addMiscComponents);
        case NeckAccessory: return PlaceNeckAccessory(item, _bones->torsoLocator, _bones->neck);
        case Cape: return PlaceCape(item, _bones->torsoLocator, _bones->neck, addMiscComponents);
        case HandAccessory: return PlaceInHand(item);
        case Torso:
        case Legs: return PlaceSkinned(item, skinItem);
        default:
            PLIXLogger::LogWarning(AVATAR_BUILDING, "Equipping item type '{0}' on a Puppet is not supported",
                                   EnumName(item.Type()));
            return {};
    }
}

// Hair becomes a child of the head accessory's model, not of a bone, so it moves with that model.
Ref<SceneItem> PuppetAvatar::PlaceHair(BaseItem& item) {
    if (const auto carrier = GetSceneItemForType(HeadAccessory)) return CreateSceneItem(item, carrier->GetTransform());
    PLIXLogger::LogWarning(
        AVATAR_BUILDING,
        "Couldn't find head accessory Transform. This should not happen, cannot equip HairAccessory item");
    return {};
}

Ref<SceneItem> PuppetAvatar::PlaceHead(BaseItem& item, bool addMiscComponents) {
    const auto model = CreateSceneItem(item, _bones->torsoLocator);
    {
        // The pose lasts to the end of this block, so the head changes its parent while the rig is
        // held in the pose that models are placed against.
        const InitialPose pose(*this);
        model->GetTransform().SetParent(_bones->headGeometry);
    }
    std::vector<Ref<SceneObject>> shells;
    if (Utils::GetAllChildren(model->GetTransform(), "Shell", shells).empty()) throw Error("The head has no Shell");
    // With several shells the last one found is used. It takes the skin colour whatever its colour
    // was, unlike the renderers that ApplySkinColor tests first.
    const auto skin = shells.back()->GetComponent<Renderer>()->OwnMaterial();
    skin->SetMainColor(SkinColor());

    // All surfaces go off first, so that the one of an earlier head does not stay on beside the
    // new one.
    for (const auto& surface : _bones->expressionMeshes) surface->Owner().SetActive(false);
    // When the item yields a face, the surface for this head shows it and the shell gives up its
    // paint map. Otherwise the shell keeps its map and the surfaces stay off.
    if (TakeFace(item, addMiscComponents)) {
        skin->SetTexture(SHADER_PAINT_MAP, nullptr);
        StartFace(ExpressionSurfaceFor(*item.Draft)->Owner());
    }
    ApplySkinColor(*model);
    return model;
}

Ref<Transform> PuppetAvatar::ExpressionSurfaceFor(const ItemDraft& head) const {
    const std::string id = std::to_string(head.FirstPart()->Shape().Id);
    for (const auto& surface : _bones->expressionMeshes) {
        // The whole rest of the name must match: shape 3626 finds "ExpressionMesh_3626" but not
        // "ExpressionMesh_36260". Cutting off the prefix cannot run past the end, since
        // CollectBones kept only names that start with it.
        if (surface->Name().substr(ExpressionMeshPrefix.size()) == id) return surface;
    }
    PLIXLogger::LogInfo(AVATAR_BUILDING, "Could not find expression surface for head part id -> " + id);
    return _bones->defaultExpressionSurface;
}

Ref<SceneItem> PuppetAvatar::PlaceInHand(BaseItem& item) {
    const InitialPose pose(*this);
    // Connection 1 is the left hand, and any other id counts as the right.
    const bool left = item.BaseConnection->ID() == 1;
    const auto model = CreateSceneItem(item, {});
    // The field is on the arm part, whose origin is the shoulder; the rig stands upright, so no turn comes into it.
    Transform& transform = model->GetTransform();
    // A shoulder at (1, 5, 0) and a field at (0.2, -1, 0.3) put the item at (1.2, 4, 0.3).
    transform.SetPosition((left ? _bones->shoulderL : _bones->shoulderR)->Position() +
                          item.GetTransform().LocalPosition());
    transform.SetRotation(item.GetTransform().LocalRotation());
    // The wrist becomes the parent only after the place is set in the world, and carries the item
    // along from then on.
    transform.SetParent(left ? _bones->leftWristT : _bones->rightWristT);
    return model;
}

// Spreads one model over two groups: a torso hands its arm parts to the arms group, legs hand
// their hip parts to the hips group, and the rest goes to the main group.
Ref<SceneItem> PuppetAvatar::PlaceSkinned(BaseItem& item, bool skinItem) {
    const InitialPose pose(*this);
    const bool isTorso = item.Type() == Torso;
    const Ref<Transform> mainGroup = (isTorso ? _bones->torsoGeoGroupT : _bones->legsGeoGroupT)->Find("Geometry");
    const Ref<Transform> splitGroup = (isTorso ? _bones->armsGeoGroupT : _bones->hipsGeoGroupT)->Find("Geometry");
    const auto controllers = {mainGroup->Owner().GetComponent<AvatarBuilding::ProceduraSkinningController>(),
                              splitGroup->Owner().GetComponent<AvatarBuilding::ProceduraSkinningController>()};
    // Both groups are about to receive parts, so both are restored before anything is added and
    // skinned again after the last part has moved. Without skinItem neither step is taken.
    if (skinItem) {
        for (const auto& controller : controllers) controller->Restore();
    }

    const auto model = CreateSceneItem(item, _bones->torsoLocator);
    // Has to come before Skin and ApplySkinColor: the colour goes to the renderers in the bricks'
    // lists, and those must be the skinned ones by then.
    UpgradeRenderers(*model);
    if (isTorso) TransformData().ApplyToTransformLocal(model->GetTransform());
    model->GetTransform().SetParent(mainGroup);
    for (const auto& part : BricksOf(*model).front()->Parts) {
        if (RoleOf(*part) != (isTorso ? PartRole::Arm : PartRole::Hip)) continue;
        // The arm's turn is cleared while it still hangs in the torso model, so it is straight
        // relative to the torso and not to the arms group.
        if (isTorso) part->GetTransform().SetLocalRotation({});
        part->GetTransform().SetParent(splitGroup);
    }

    if (skinItem) {
        for (const auto& controller : controllers) controller->Skin();
    }
    ApplySkinColor(*model);
    return model;
}

void PuppetAvatar::UpgradeRenderers(const SceneItem& newSceneItem) {
    for (const auto& brick : BricksOf(newSceneItem)) {
        // Hidden meshes are included, or they would keep their plain renderers when shown later.
        for (const auto& plain : brick->Owner().GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
            UpgradeToSkinned(plain->Owner());
        }
    }
}

Color PuppetAvatar::SkinColor() const {
    // An id that is not a number, such as "abc", gives the first of the puppet's choices.
    return ColorOf(Utils::TryParseInt(SkinMaterialID) ? SkinMaterialID : SkinChoices().front());
}

// Paint map and main colour are handled apart: a part of any main colour still has the skin in its
// print recoloured.
void PuppetAvatar::ApplySkinColor(const SceneItem& model) const {
    const Color skin = SkinColor();
    for (const auto& brick : BricksOf(model)) {
        for (const auto& renderer : brick->Renderers) {
            const auto material = renderer->SharedMaterial();
            if (!material) continue;
            // Always on the renderer's own copy: the cached material also dresses other items, and other figures.
            ApplySkintoneOnPart(material->GetTexture(SHADER_PAINT_MAP), *renderer, skin);
            // Tests the material fetched above. A part that was given one of the choices earlier
            // still matches, so it can take another skin colour later.
            if (IsSkinColored(*material)) renderer->OwnMaterial()->SetMainColor(skin);
        }
    }
}

void PuppetAvatar::ApplySkintoneOnPart(const std::shared_ptr<TextureSource>& srcPaint, Renderer& targetRenderer,
                                       const Color& targetColor) {
    // Leaves before OwnMaterial is called, so a part without a print gets no material copy on this
    // account.
    if (!srcPaint) return;
    targetRenderer.OwnMaterial()->SetTexture(SHADER_PAINT_MAP, SkinPaintMaps::Recoloured(srcPaint, targetColor));
}

}  // namespace PLIX::ZadaviVIZ
