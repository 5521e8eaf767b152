/*
 * Builds a figure from an outfit and takes it down again. LoadPropertiesFromOutfit connects item
 * containers field by field into ItemTree, starting at TorsoField. ConstructAnimatedFigure then
 * creates the rig next to the avatar, records the bones' initial pose and has the rig populated.
 * Models are placed and skinned under an InitialPose guard, which puts the rig into that recorded
 * pose and afterwards gives back the pose it had. DestroyAvatar removes the models, the rig and
 * the tree, after which an outfit can be loaded again.
 */
#include "avatar/figure/avatar.h"

#include "avatar/catalogue/cape_item_draft.h"
#include "avatar/figure/animated_cloth.h"
#include "engine/scene/template.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/rendering/rendering_layers.h"
#include "frame/utils/text.h"
#include "model/compound_entity_tracker.h"
#include "model/model_generator.h"
#include "skinning/procedural_skinning.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;

namespace {

// The nodes are new, so adding or removing items in one tree does not alter the other, while the
// values are copied as references.
Avatar::ItemNode::Ptr CopyTree(const Avatar::ItemNode& node) {
    auto copy = Avatar::ItemNode::Create(node.Value);
    for (const auto& child : node) copy->Add(CopyTree(*child));
    return copy;
}

// The node's item must be connected, because the field ID is read from its BaseConnection.
// ReadNode uses the same ID to find the field again.
BackendOutfitItem RecordOf(const Avatar::ItemNode& node) {
    BackendOutfitItem record{EnumName(node.Value->Type()), node.Value->Draft->GUID, node.Value->BaseConnection->ID()};
    for (const auto& child : node) record.Item.push_back(RecordOf(*child));
    return record;
}

}  // namespace

// A member that is not listed here starts at its default in the copy, so a new field that should
// survive copying has to be added. The item tree is the one member that is copied node by node.
Avatar::Avatar(const Avatar& original)
    : Component(original),
      SkinMaterialID(original.SkinMaterialID),
      AvatarName(original.AvatarName),
      CollisionVolumesEnabled(original.CollisionVolumesEnabled),
      ItemTree(original.ItemTree ? CopyTree(*original.ItemTree) : nullptr),
      TorsoField(original.TorsoField),
      AnimatedGO(original.AnimatedGO),
      AvatarBoneReferences(original.AvatarBoneReferences),
      AllSceneItems(original.AllSceneItems),
      FacialExpressionPlayer(original.FacialExpressionPlayer),
      FaceDraft(original.FaceDraft),
      clothCapsuleColliders(original.clothCapsuleColliders),
      clothSphereColliderPairs(original.clothSphereColliderPairs) {}

// Returns false if any item finds no place. The items connected before that stay in ItemTree, so
// another call is refused until DestroyAvatar has reset it.
bool Avatar::LoadPropertiesFromOutfit(const OutfitDraft& outfit) {
    if (ItemTree) {
        PLIXLogger::LogWarning(AVATAR_BUILDING, "Should never overwrite all outfit properties on avatar");
        return false;
    }
    SkinMaterialID = outfit.OutfitSkinMat;
    AvatarName = outfit.Name;
    return outfit.OutfitItemTree && ReadNode(*outfit.OutfitItemTree, nullptr);
}

// Places one item, then its children, depth first. Each draft must be non-null, so an outfit with
// missing items has to be turned away before it gets here. A null parent means the torso.
bool Avatar::ReadNode(const Node<OutfitItemInfo>& source, const ItemNode::Ptr& parent) {
    const auto& [draft, fieldID] = source.Value;
    const Ref<ConnectionField> field =
        parent ? parent->Value->GetConnectionForItemType(draft->ItemType, fieldID) : TorsoField;
    // A second item on one field would be in the outfit, but never seen and never removed.
    if (!field || field->FieldItemType() != draft->ItemType || field->GetChildItem()) return false;

    const Ref<BaseItem> item = CreateItemContainer(draft);
    item->GetTransform().SetParent(field->GetTransform());
    if (!SetupAndConnectBaseItem(*field, *item, false)) return false;
    // The assignment belongs to the last branch alone: ItemTree is set for the root, while other
    // items are added to their parent's node.
    const ItemNode::Ptr node = parent ? parent->Add(item) : ItemTree = ItemNode::Create(item);
    // The item's own fields must exist before the recursion below, which looks for them on this
    // item.
    ConnectivityDatabase::CreateFieldsForItem(*item);
    HandleCustomTransformEffects(*item);
    // Stops at the first child that fails; the siblings after it are not placed.
    return std::ranges::all_of(source.Children(), [&](const auto& child) { return ReadNode(*child, node); });
}

Ref<BaseItem> Avatar::CreateItemContainer(ItemDraftPtr draft) {
    const auto container = SceneObject::Create(draft->ItemName);
    return container->AddComponent<BaseItem>(std::move(draft));
}

// The item must be set up before Connect is tried. On failure it only logs and returns false, and
// ReadNode then adds no node for the item.
bool Avatar::SetupAndConnectBaseItem(ConnectionField& candidate, BaseItem& item, bool disconnect) const {
    item.SetupBaseItem();
    item.SetupCollisionItem(CollisionVolumesEnabled);
    if (candidate.Connect(item, disconnect)) return true;
    PLIXLogger::LogWarning(
        AVATAR_BUILDING, "Could not connect item '{0}' to connection type '{1}'. Has an item connectome been imported?",
        item.Draft->ItemName, EnumName(candidate.FieldItemType()));
    return false;
}

// Gives an empty reference when no outfit has been loaded, but throws when an essential item is
// missing. The rig's name is the template name, an underscore and the figure type.
Ref<SceneObject> Avatar::ConstructAnimatedFigure(const std::string& templateName, bool addMiscComponents) {
    if (!ItemTree) return {};
    for (const ItemType type : EssentialItemTypes) {
        if (!GetFirstItemForItemType(type, 0)) throw InvalidOperationError("The figure has no " + EnumName(type));
    }
    const std::string rigName = templateName + "_" + EnumName(FigureType()), path = "AvatarPrefabs/" + rigName;
    const Template rigTemplate = Template::Load(path);
    if (!rigTemplate) PLIXLogger::LogError<Error>(GENERIC, "Couldn't find rig prefab -> {0}", path);

    AnimatedGO = Instantiate(rigTemplate, GetTransform().Parent());
    AnimatedGO->name = rigName;
    // The rig is a sibling of the avatar, not a child, so it has to be given the avatar's pose
    // explicitly.
    TransformData::FromTransform(GetTransform()).ApplyToTransform(AnimatedGO->GetTransform());
    if (!AvatarBoneReferences)
        AvatarBoneReferences = AnimatedGO->GetComponentInChildren<ZadaviVIZ::AvatarBoneReferences>();
    // The bones' initial pose has to be recorded now, while the rig is fresh from its template.
    // InitialPose returns to it whenever a model is placed or skinned later.
    const SceneObject& rootBone = AnimatedGO->GetTransform().Find(GetPathToRootBone())->Owner();
    for (const auto& bone : rootBone.GetComponentsInChildren<Transform>(Search::IncludeInactive)) {
        bone->Owner().AddComponent<TransformRestore>()->RecordInit();
    }
    PopulateNewAnimationRig(addMiscComponents);
    return AnimatedGO;
}

void Avatar::DestroyAvatar() {
    if (AnimatedGO) {
        // Items go first, while the rig that carries their models still exists.
        for (const auto& item : GetAllAvatarItems()) RemoveItem(item, true, true);
        // A model whose placing failed half way is in no list.
        for (const auto& stray : AnimatedGO->GetComponentsInChildren<CompoundEntityInstance>(Search::IncludeInactive)) {
            stray->Destroy(true);
        }
    }
    // The member is emptied before the rig is destroyed, so nothing can reach the old rig through
    // it.
    Destroy(std::exchange(AnimatedGO, {}));
    ItemTree.reset();
}

Ref<SceneItem> Avatar::CreateSceneItem(BaseItem& item, Ref<Transform> setParent) {
    const auto [root, code] =
        ModelGenerator::BuildModel(item.Draft->GetModelDraft(), false, item.Draft->ItemName, false);
    if (code != ModelErrorLoadCode::None) {
        // What was built so far is destroyed before throwing, since the caller never gets a
        // reference to it. Registration comes after this check, so a failed model is not tracked.
        DestroyNow(root);
        throw Error(fmt::format("The model of item '{}' could not be built: {}", item.Draft->GUID, EnumName(code)));
    }
    CompoundEntityTracker::Instance().Register(item.Draft, root, true, false);
    const auto sceneItem = root->AddComponent<SceneItem>();
    sceneItem->BaseItem = item;
    if (setParent) {
        root->GetTransform().SetParent(setParent, Keep::LocalPose);
        // The container's offset from its field is repeated under the new parent, so the model
        // sits on the rig as the item sits on the avatar.
        TransformData::FromTransformLocal(item.GetTransform()).ApplyToTransformLocal(root->GetTransform());
    }
    return sceneItem;
}

// Saves the rig's local rotation and scale, then brings it to no rotation, a world scale of 1 and
// the recorded bone pose. With a local scale of 2 under a parent scaled by 3, the world scale is
// 6, and 2 / 6 gives a local scale of 1/3, which the parent brings back to 1.
Avatar::InitialPose::InitialPose(const Avatar& avatar)
    : _rig(avatar.AnimatedGO->GetTransform()),
      _rotation(_rig->LocalRotation()),
      _scale(_rig->LocalScale()),
      _bones(avatar.AnimatedGO->GetComponentsInChildren<TransformRestore>(Search::IncludeInactive)) {
    _rig->SetRotation({});
    const Vector3 worldScale = _rig->WorldScale();
    // A scale of zero on any axis would mean dividing by zero, so such a rig keeps its scale.
    if (worldScale.x * worldScale.y * worldScale.z != 0) _rig->SetLocalScale(_scale / worldScale);
    RestoreAllBonesToInit();
}

void Avatar::InitialPose::RestoreAllBonesToInit() const {
    for (const auto& bone : _bones) {
        // The current pose must be recorded before it is overwritten, or the destructor would have
        // nothing to return to.
        bone->RecordTransient();
        bone->RestoreInit();
    }
}

void Avatar::InitialPose::RestoreAllBonesToTransient() const {
    for (const auto& bone : _bones) {
        // A bone may have been destroyed while the guard was alive.
        if (bone) bone->RestoreTransient();
    }
}

// Runs when an exception leaves the scope too, so a model that fails to build does not leave the
// rig in its initial pose.
Avatar::InitialPose::~InitialPose() {
    RestoreAllBonesToTransient();
    if (!_rig) return;
    _rig->SetLocalRotation(_rotation);
    _rig->SetLocalScale(_scale);
}

void Avatar::EquipAll(const Items& items, bool addMiscComponents) {
    for (const auto& item : items) {
        if (item) EquipAnimatedItem(item, addMiscComponents);
    }
}

// The model is positioned against the torso but carried by another transform. The change of parent
// must happen while pose is alive, with torso and carrier both in their recorded places.
Ref<SceneItem> Avatar::PlaceNeckAccessory(BaseItem& item, Ref<Transform> torsoLocator, Ref<Transform> carrier) {
    const InitialPose pose(*this);
    const auto model = CreateSceneItem(item, torsoLocator);
    PerformSceneTransformEffects(item, 1);
    model->GetTransform().SetParent(carrier);
    return model;
}

Ref<SceneItem> Avatar::PlaceCape(BaseItem& item, Ref<Transform> torsoLocator, Ref<Transform> neck, bool addColliders) {
    Ref<SceneItem> model;
    {
        const InitialPose pose(*this);
        model = CreateSceneItem(item, torsoLocator);
        if (const auto* cape = dynamic_cast<const CapeItemDraft*>(item.Draft.get())) {
            cape->ApplyClothToEquippedItem(model->Owner());
        }
        model->GetTransform().SetParent(neck);
    }
    for (const auto& filter : model->Owner().GetComponentsInChildren<MeshFilter>(Search::IncludeInactive)) {
        // Only the "Shell" surfaces become cloth; AnimatedCloth makes the remaining meshes follow
        // them.
        if (!Utils::Contains(filter->Name(), "Shell")) continue;
        // Also a cape without downloaded settings must stay outside the body.
        const auto cloth = filter->Owner().GetOrAddComponent<Cloth>();
        if (addColliders) {
            cloth->capsuleColliders = clothCapsuleColliders;
            cloth->sphereColliders = clothSphereColliderPairs;
        }
        // Added last, because it wakes up with the Cloth it finds on the object, here the one with
        // the colliders.
        filter->Owner().AddComponent<AnimatedCloth>();
    }
    return model;
}

// Remembers the head's face and forgets the previous player. True means that the face can be
// animated: extras are wanted and the expression asset has been fully loaded. A head without a
// face draft gives false.
bool Avatar::TakeFace(const BaseItem& head, bool addMiscComponents) {
    FaceDraft = std::dynamic_pointer_cast<FaceItemDraft>(head.Draft);
    FacialExpressionPlayer = {};
    const auto expressions = FaceDraft ? FaceDraft->ExpressionAsset() : nullptr;
    return addMiscComponents && expressions && expressions->IsComplete();
}

// Call this only after TakeFace has returned true, since FaceDraft is dereferenced here.
void Avatar::StartFace(SceneObject& surface) {
    surface.SetActive(true);
    surface.layer = SceneLayers::TransparentFX;
    FacialExpressionPlayer = surface.GetOrAddComponent<FaceDecoPlayer>();
    FacialExpressionPlayer->Init();
    FacialExpressionPlayer->SetFacialExpression(*FaceDraft);
    FacialExpressionPlayer->SetupFaceMaterial(FaceDecoPlayer::KeepSpecular);
}

void Avatar::SetFaceDecoration(std::shared_ptr<Texture> decoFrame) const {
    if (!FacialExpressionPlayer) return PLIXLogger::LogError(AVATAR_BUILDING, "Cant Set Face " + Name());
    FacialExpressionPlayer->SetFaceTex(1, std::move(decoFrame));
}

void Avatar::RemoveFacialAnimationPlayer(const Transform& decoSurfaceT) {
    DestroyNow(decoSurfaceT.Owner().GetComponent<FaceDecoPlayer>());
    // SetFaceDecoration tests this reference, so it must not outlive the component.
    FacialExpressionPlayer = {};
}

// Needs a constructed rig. The controllers skin against the recorded bone pose, so the pose being
// played at the moment does not enter into the result.
void Avatar::SkinAvatar() const {
    const InitialPose pose(*this);
    for (const auto& controller : AnimatedGO->GetComponentsInChildren<AvatarBuilding::ProceduraSkinningController>()) {
        controller->Skin();
    }
}

// Describes the items that are connected now, not the outfit that was loaded. The result is
// wrapped in "OutfitDraft", which the JSON constructors of OutfitDraft accept as well as the bare
// object.
std::string Avatar::MakeOutfitJsonFromAvatarProperties(const std::string& name) const {
    if (!ItemTree) throw InvalidOperationError("An avatar without items has no outfit");
    return BackendOutfitDraft{name.empty() ? AvatarName : name, EnumName(FigureType()), SkinMaterialID,
                              RecordOf(*ItemTree)}
        .ToWrappedObject();
}

}  // namespace PLIX::ZadaviVIZ

// Finds an avatar on inactive objects too, and takes down only the first one found. The target
// object itself is left in place.
void PLIX::SceneObjectExtensions::PLIXAvatarDestroy(Kiro::Ref<Kiro::SceneObject> target) {
    if (!target) return;
    if (const auto avatar = target->GetComponentInChildren<ZadaviVIZ::Avatar>(Search::IncludeInactive))
        avatar->DestroyAvatar();
}
