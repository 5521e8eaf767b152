#pragma once

#include <array>
#include <map>

#include "avatar/catalogue/outfit_draft.h"
#include "avatar/figure/base_item.h"
#include "avatar/figure/face_deco_player.h"
#include "avatar/figure/rig_components.h"
#include "engine/core/event.h"
#include "engine/physics/cloth.h"

namespace PLIX::ZoruvARO {
class SceneBrick;
}

namespace PLIX::ZadaviVIZ {

/// On the root of an item's built model.
class SceneItem final : public Component {
public:
    Ref<ZadaviVIZ::BaseItem> BaseItem;
    std::vector<Ref<SceneBrick>> SceneBricks;  ///< Only where the model is meshes of the rig.
};

/// A figure: a tree of items that hang on each other's connection fields, rooted at the torso, and a rig that wears
/// a built model of each. A figure type says where on its rig each kind of model goes.
class Avatar : public Component {
public:
    using ItemNode = Node<Ref<BaseItem>>;
    using Items = std::vector<Ref<BaseItem>>;
    enum class HandChirality { None, LeftHand, RightHand };

    /// These are replaced, but never removed.
    static constexpr std::array EssentialItemTypes{ItemType::Torso, ItemType::Head, ItemType::Legs};
    /// Hair counts as a head accessory.
    static constexpr std::array EssentialAndHairItemTypes{ItemType::Torso, ItemType::Head, ItemType::Legs,
                                                          ItemType::HeadAccessory};
    static bool IsEssential(ItemType type);

    std::string SkinMaterialID;
    std::string AvatarName;
    bool CollisionVolumesEnabled = false;
    ItemNode::Ptr ItemTree;
    Ref<ConnectionField> TorsoField;

    Ref<SceneObject> AnimatedGO;  ///< The rig.
    Ref<ZadaviVIZ::AvatarBoneReferences> AvatarBoneReferences;
    std::vector<Ref<SceneItem>> AllSceneItems;
    Ref<FaceDecoPlayer> FacialExpressionPlayer;  ///< Empty while the head shows its printed face.
    std::shared_ptr<FaceItemDraft> FaceDraft;

    /// Raised with the model that was added, or with none for one that has gone, and its field's type and id.
    /// A removal is told at the end of the frame, when the model is really gone.
    Event<Ref<SceneItem>, ItemType, int> ItemChanged;

    virtual AvatarType FigureType() const = 0;
    /// A copy of the values alone: it is on no object, and still refers to this avatar's items and rig.
    virtual std::unique_ptr<Avatar> CreateShallowCopy() const = 0;

    // Building and tearing down: avatar.cpp

    /// Builds the tree of an empty avatar. False when an item does not connect.
    bool LoadPropertiesFromOutfit(const OutfitDraft& outfit);
    /// Makes the rig "AvatarPrefabs/<template name>_<figure type>" and dresses it. Empty without a tree.
    Ref<SceneObject> ConstructAnimatedFigure(const std::string& templateName, bool addMiscComponents);
    /// Releases every model and destroys the rig, with all that is below it.
    void DestroyAvatar();

    static Ref<BaseItem> CreateItemContainer(ItemDraftPtr draft);
    /// With `disconnect` the item only stands where it would hang.
    bool SetupAndConnectBaseItem(ConnectionField& candidate, BaseItem& item, bool disconnect) const;
    /// Builds the item's model. Under a parent, it stands as the container stands on its field. Throws on failure.
    static Ref<SceneItem> CreateSceneItem(BaseItem& item, Ref<Transform> setParent);

    /// The wrapped outfit object of the avatar as it is now, under its own name unless another is given.
    std::string MakeOutfitJsonFromAvatarProperties(const std::string& name = {}) const;

    /// Shows one still frame on the face.
    void SetFaceDecoration(std::shared_ptr<Texture> decoFrame) const;
    void RemoveFacialAnimationPlayer(const Transform& decoSurfaceT);
    /// Skins every geometry group of the rig again.
    void SkinAvatar() const;

    // Questions, all depth first: avatar_queries.cpp

    /// Null for an item that is not in the tree.
    ItemNode::Ptr GetSingleItemNode(Ref<BaseItem> value) const;
    Items GetAllAvatarItems() const;
    Items GetItemsForItemType(ItemType type) const;
    Ref<BaseItem> GetFirstItemForItemType(ItemType type, int subfieldID) const;
    /// The first of each of EssentialAndHairItemTypes.
    Items GetEssentialItems() const;
    Ref<SceneItem> GetSceneItem(Ref<BaseItem> bi) const;
    Ref<SceneItem> GetSceneItemForType(ItemType type) const { return GetSceneItem(GetFirstItemForItemType(type, 0)); }
    /// The model, which leads on to the item and its draft.
    Ref<SceneItem> GetHandAccessory(HandChirality preferredHand) const;
    Ref<ConnectionField> GetConnection(ItemType type, int connectionID) const;
    std::vector<Ref<ConnectionField>> GetAllConnectionsForItemType(ItemType type) const;
    /// Around the collision volumes of all items, or of the essential ones.
    Bounds GetAvatarBounds(bool allItems, const Vector3& scale = {}) const;

    /// Fills the colliding items of a candidate that stands where it would hang, and moves it under the parent.
    void TestItemForCollisions(BaseItem& item, Ref<Transform> collisionTestParent) const;

    // Changing what it wears: avatar_equipping.cpp

    /// Both give the new model, or nothing and an unchanged avatar when the item does not connect. The draft must be
    /// loaded. An item that this figure type refuses throws, also before anything changes.
    Ref<SceneItem> EquipItem(const ItemDraftPtr& draft, int connectionID, bool unloadPrevItemAssets);
    Ref<SceneItem> EquipItem(const ItemDraftPtr& draft, ConnectionField& selectedField, Ref<BaseItem> prevItem,
                             bool unloadPrevItemAssets);
    /// Downloads the item first.
    void EquipItemWithID(const std::string& itemID, int connectionID, EntityResultHandler resultCb,
                         bool unloadPrevItemAssets);
    void EquipHandAccessory(const std::string& itemID, HandChirality preferredHand, EntityResultHandler resultCb);
    /// Builds the model of an item of the tree and puts it on the rig.
    Ref<SceneItem> EquipAnimatedItem(Ref<BaseItem> newItem, bool addMiscComponents = true, bool skinItem = true);

    /// Takes the item away with all that hangs on it, or only its model.
    void RemoveItem(Ref<BaseItem> item, bool removeOnlySceneItem, bool unloadAssets);
    /// True when there was such an item, even if it is essential and stays.
    bool RemoveItem(ItemType type, int subfieldId);
    /// All but EssentialAndHairItemTypes.
    void RemoveSecondaryItems();
    virtual void RemoveSceneItem(Ref<SceneItem> sceneItem, bool unloadAssets);

    /// Equips the loaded outfit's items of EssentialAndHairItemTypes.
    void ReplaceMainItemsFromOutfit(const OutfitDraft& outfit, bool unloadPrevItemResources);
    /// Builds the models of the essential items, and of the hair items that ride on them, again in the new colour.
    void ChangeFigureSkinColor(std::string matID);

protected:
    /// While one lives, the rig stands upright at its natural size, and its bones are in their initial pose.
    class InitialPose {
    public:
        explicit InitialPose(const Avatar& avatar);
        InitialPose(const InitialPose&) = delete;
        ~InitialPose();

    private:
        void RestoreAllBonesToInit() const;
        void RestoreAllBonesToTransient() const;

        Ref<Transform> _rig;
        Quaternion _rotation;
        Vector3 _scale;
        std::vector<Ref<TransformRestore>> _bones;
    };

    Avatar() = default;
    /// A copy has a tree of its own, over the copied items.
    Avatar(const Avatar& original);

    virtual std::string_view GetPathToRootBone() const = 0;
    /// Equips every item of the tree on the new rig, whose bones are known by now.
    virtual void PopulateNewAnimationRig(bool addMiscComponents) = 0;
    /// Throws for an item that this figure type cannot wear.
    virtual void CheckWearable(const ItemDraft& draft) const = 0;
    /// Builds the model and puts it in its place; nothing for an item that has none.
    virtual Ref<SceneItem> PlaceModel(BaseItem& item, bool addMiscComponents, bool skinItem) = 0;

    /// Each of the items that is there, in order.
    void EquipAll(const Items& items, bool addMiscComponents);
    /// These two are worn on the torso, and then carried by a bone.
    Ref<SceneItem> PlaceNeckAccessory(BaseItem& item, Ref<Transform> torsoLocator, Ref<Transform> carrier);
    Ref<SceneItem> PlaceCape(BaseItem& item, Ref<Transform> torsoLocator, Ref<Transform> neck, bool addColliders);
    /// Sets FaceDraft. True when the head has expressions, and they are wanted.
    bool TakeFace(const BaseItem& head, bool addMiscComponents);
    void StartFace(SceneObject& surface);

    /// Applies (+1) or undoes (-1) the item's effects on the built models of others.
    void PerformSceneTransformEffects(const BaseItem& baseItem, float sign);
    void OnItemChanged(Ref<SceneItem> changedItem, ItemType itemType, int connectionId) const;

    std::vector<Ref<CapsuleCollider>> clothCapsuleColliders;
    std::vector<ClothSphereColliderPair> clothSphereColliderPairs;

private:
    bool ReadNode(const Node<OutfitItemInfo>& source, const ItemNode::Ptr& parent);
    void InsertItemNode(BaseItem& newItem, Ref<BaseItem> prevItem, bool unloadAssets);
    void MoveChildren(BaseItem& from, BaseItem& to);
    void Discard(const ItemNode::Ptr& node, bool unloadAssets);

    /// Applies the item's effects to the containers of others, or undoes them when they are applied.
    void HandleCustomTransformEffects(const BaseItem& item);
    Ref<SceneObject> GetGOForTransformEffect(const TransformEffect& effect, int connectionID) const;
    static Ref<SceneObject> GetOverrideSceneTransformEffector(ItemType type, SceneObject& target);

    std::map<Handle, std::vector<std::pair<Ref<SceneObject>, TransformEffect>>> _transformEffects;
};

}  // namespace PLIX::ZadaviVIZ

namespace PLIX::SceneObjectExtensions {
/// Destroys the first avatar at or below the target, if there is one.
void PLIXAvatarDestroy(Ref<SceneObject> target);
}  // namespace PLIX::SceneObjectExtensions
