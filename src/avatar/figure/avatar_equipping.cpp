/*
 * Changes what a figure wears, keeping four things in step: the item tree, the containers on their
 * connection fields, the built models in AllSceneItems and the recorded transform effects.
 * Equipping connects a container to a field, puts it into the tree, drops the model it replaces
 * and then builds its own. Removal walks a branch from its leaves up and ends in RemoveSceneItem.
 * Replaced containers leave play at once but are destroyed late in the frame, so later steps can
 * still read them.
 */
#include "assets/entities/request_operator.h"
#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/avatar.h"
#include "engine/core/console.h"
#include "frame/logger.h"
#include "frame/utils/collections.h"
#include "model/compound_entity_tracker.h"
#include "model/scene/scene_brick.h"

namespace PLIX::ZadaviVIZ {

using ZadaviVIZLogCategories::AVATAR_BUILDING;

namespace {

void WarnNotConnected(const ItemDraft& draft) {
    PLIXLogger::LogWarning(AVATAR_BUILDING, "Cant Setup and connect base item -> " + draft.GUID);
}

/// It leaves its parent at once, and the scene late in the frame.
void TakeOutOfPlay(SceneObject& object) {
    // Deactivating is not enough, because ConnectionField::GetChildItem also searches inactive
    // objects. Once it has no parent, the object no longer counts as the child of its field.
    object.SetActive(false);
    object.GetTransform().SetParent({}, Keep::LocalPose);
    Destroy(object);
}

/// While it lives, unloading another item spares the bundles that this one shares with it.
class InUse {
public:
    explicit InUse(ItemDraftPtr draft) : _draft(std::move(draft)) {
        CompoundEntityTracker::Instance().Register(_draft, {}, true, false);
    }
    InUse(const InUse&) = delete;
    ~InUse() { CompoundEntityTracker::Instance().Remove(_draft); }

private:
    ItemDraftPtr _draft;
};

Routine AtEndOfFrame(Action action) {
    co_await EndOfFrame{};
    action();
}

}  // namespace

Ref<SceneItem> Avatar::EquipItem(const ItemDraftPtr& draft, int connectionID, bool unloadPrevItemAssets) {
    if (const auto field = GetConnection(draft->ItemType, connectionID)) {
        return EquipItem(draft, *field, field->GetChildItem(), unloadPrevItemAssets);
    }
    WarnNotConnected(*draft);
    return {};
}

Ref<SceneItem> Avatar::EquipItem(const ItemDraftPtr& draft, ConnectionField& selectedField, Ref<BaseItem> prevItem,
                                 bool unloadPrevItemAssets) {
    CheckWearable(*draft);
    const InUse inUse(draft);
    const Ref<BaseItem> item = CreateItemContainer(draft);
    // The tree is still untouched here, so on failure it is enough to throw away the new
    // container.
    if (!draft->FirstPart() || !SetupAndConnectBaseItem(selectedField, *item, false)) {
        WarnNotConnected(*draft);
        TakeOutOfPlay(item->Owner());
        return {};
    }
    // This takes prevItem out of play without destroying it yet, so the next line can still look
    // up its model by it.
    InsertItemNode(*item, prevItem, unloadPrevItemAssets);
    RemoveSceneItem(GetSceneItem(prevItem), unloadPrevItemAssets);
    return EquipAnimatedItem(item);
}

void Avatar::EquipItemWithID(const std::string& itemID, int connectionID, EntityResultHandler resultCb,
                             bool unloadPrevItemAssets) {
    const ItemDraftPtr draft = ItemStorage::GetItemDraft(itemID);
    if (!draft) {
        PLIXLogger::LogWarning(AVATAR_BUILDING, "Could not find item in storage. Item ID -> " + itemID);
        if (resultCb) resultCb(EntityStatus::FailedData, nullptr);
        return;
    }
    // The avatar may be destroyed during the download, so its reference is checked before use. The
    // guard sits in a shared pointer so that copies of the handler share one registration, which
    // ends with the last of them.
    const auto onDownloaded = [=, self = Ref(this), inUse = std::make_shared<InUse>(draft)](EntityStatus status,
                                                                                            const EntityPtr& entity) {
        if (status == EntityStatus::Complete) {
            // Assumes failure until EquipItem has returned a model: a finished download still
            // reports FailedData when the avatar is gone or the item does not connect.
            status = EntityStatus::FailedData;
            Shielded("equipping an item", [&] {
                const auto loaded = std::static_pointer_cast<ItemDraft>(entity);
                if (self && self->EquipItem(loaded, connectionID, unloadPrevItemAssets))
                    status = EntityStatus::Complete;
            });
        }
        if (resultCb) resultCb(status, entity);
    };
    draft->ForgetIfUnloaded();
    RequestOperator::Instance().ScheduleSingle(draft, onDownloaded, 1);
}

void Avatar::EquipHandAccessory(const std::string& itemID, HandChirality preferredHand, EntityResultHandler resultCb) {
    EquipItemWithID(itemID, preferredHand == HandChirality::LeftHand ? 1 : 0, std::move(resultCb), true);
}

Ref<SceneItem> Avatar::EquipAnimatedItem(Ref<BaseItem> newItem, bool addMiscComponents, bool skinItem) {
    if (!AnimatedGO) return {};
    CheckWearable(*newItem->Draft);
    const Ref<SceneItem> model = PlaceModel(*newItem, addMiscComponents, skinItem);
    if (!model) return {};
    AllSceneItems.push_back(model);
    // When an active avatar replaces a model, the old one is reported gone at the end of the
    // frame, after this call. Listeners therefore get the new model first and then the empty
    // notice for the same field.
    OnItemChanged(model, newItem->Type(), newItem->BaseConnection->ID());
    return model;
}

void Avatar::InsertItemNode(BaseItem& newItem, Ref<BaseItem> prevItem, bool unloadAssets) {
    ConnectivityDatabase::CreateFieldsForItem(newItem);
    // An empty prevItem matches no node, which leads to a new node under the item that owns the
    // field. Otherwise the existing node keeps its place and changes its value, so the child nodes
    // of an essential item stay below it.
    if (const ItemNode::Ptr node = GetSingleItemNode(prevItem); !node) {
        GetSingleItemNode(newItem.BaseConnection->GetParentItem())->Add(Ref(&newItem));
    } else {
        if (IsEssential(prevItem->Type())) {
            MoveChildren(*prevItem, newItem);
            _transformEffects.erase(prevItem.GetHandle());
        } else {
            // Walks a copy of the children, because Discard disconnects each one from this node.
            for (const ItemNode::Ptr& child : ItemNode::List(node->Children())) Discard(child, unloadAssets);
            HandleCustomTransformEffects(*prevItem);
        }
        TakeOutOfPlay(prevItem->Owner());
        node->Value = newItem;
    }
    // Runs once the item is in the tree, because targets are looked up through the fields of the
    // items there, its own included.
    HandleCustomTransformEffects(newItem);
}

void Avatar::MoveChildren(BaseItem& from, BaseItem& to) {
    const auto newFields = to.GetItemConnectionFields();
    for (const Ref<ConnectionField>& field : from.GetItemConnectionFields()) {
        const Ref<BaseItem> child = field->GetChildItem();
        if (!child) continue;
        // Fields match on type and id: a head accessory on field 0 moves to field 0 of that type
        // on the new item, and is removed if there is none.
        const auto twin = std::ranges::find_if(
            newFields, [&](const auto& other) { return other->Matches(field->FieldItemType(), field->ID()); });
        if (twin != newFields.end()) {
            // It keeps its place on the field, which is what its model will be built by the next time.
            child->GetTransform().SetParent((*twin)->GetTransform(), Keep::LocalPose);
            // Parent and BaseConnection have to change together: GetChildItem searches the
            // hierarchy, while field ids and parent items are read through BaseConnection.
            child->BaseConnection = *twin;
        } else if (IsEssential(child->Type())) {
            // A head or legs cannot go, so their field comes along.
            const Ref<ItemPart> host = to.GetAllParts().front();
            field->GetTransform().SetParent(host->GetTransform());
            // GetItemConnectionFields reads this list and not the hierarchy, so the field must be
            // listed to count as one of the new item's.
            host->childFields.push_back(field);
        } else {
            RemoveItem(child, false, true);
        }
    }
}

void Avatar::Discard(const ItemNode::Ptr& node, bool unloadAssets) {
    // From the leaves up, because a model may be carried by that of its parent.
    for (const ItemNode::Ptr& child : ItemNode::List(node->Children())) Discard(child, unloadAssets);
    node->Disconnect();
    RemoveSceneItem(GetSceneItem(node->Value), unloadAssets);
    HandleCustomTransformEffects(*node->Value);
    TakeOutOfPlay(node->Value->Owner());
}

void Avatar::RemoveItem(Ref<BaseItem> item, bool removeOnlySceneItem, bool unloadAssets) {
    const ItemNode::Ptr node = GetSingleItemNode(item);
    if (!node) return;
    if (removeOnlySceneItem) {
        RemoveSceneItem(GetSceneItem(item), unloadAssets);
    } else if (!IsEssential(item->Type())) {
        Discard(node, unloadAssets);
    }
}

bool Avatar::RemoveItem(ItemType type, int subfieldId) {
    const Ref<BaseItem> item = GetFirstItemForItemType(type, subfieldId);
    RemoveItem(item, false, true);
    return bool(item);
}

void Avatar::RemoveSecondaryItems() {
    // The list is a copy taken beforehand. An item that already went along with its parent is
    // harmless here, because RemoveItem returns early when its node is no longer in the tree.
    for (const auto& item : GetAllAvatarItems()) {
        if (!Utils::Has(EssentialAndHairItemTypes, item->Type())) RemoveItem(item, false, true);
    }
}

void Avatar::RemoveSceneItem(Ref<SceneItem> sceneItem, bool unloadAssets) {
    if (!sceneItem) return;
    const BaseItem& item = *sceneItem->BaseItem;
    if (item.Type() == ItemType::NeckAccessory || item.Type() == ItemType::Waist)
        PerformSceneTransformEffects(item, -1);
    std::erase(AllSceneItems, sceneItem);

    const auto instance = sceneItem->Owner().GetComponent<CompoundEntityInstance>();
    SceneObjectExtensions::PLIXDestroy(sceneItem->Owner(), unloadAssets, false);
    if (!unloadAssets) CompoundEntityTracker::Instance().Remove(item.Draft);
    // It lingers until late in the frame, and must not be skinned along with its successor meanwhile.
    for (const auto& brick : instance->Bricks) {
        for (const auto& part : brick->Parts) TakeOutOfPlay(part->Owner());
    }

    // Type and id are copied because the item may be destroyed by the time the action runs.
    const Action announce = [self = Ref(this), type = item.Type(), id = item.BaseConnection->ID()] {
        self->OnItemChanged({}, type, id);
    };
    if (Owner().IsActive()) {
        Start(AtEndOfFrame(announce));
    } else {
        announce();
    }
}

void Avatar::ReplaceMainItemsFromOutfit(const OutfitDraft& outfit, bool unloadPrevItemResources) {
    // An item that does not connect is skipped with a warning, but one that CheckWearable refuses
    // throws and ends the loop, with the earlier items already replaced.
    for (const ItemDraftPtr& draft : outfit.GetItemDrafts()) {
        if (draft && Utils::Has(EssentialAndHairItemTypes, draft->ItemType))
            EquipItem(draft, 0, unloadPrevItemResources);
    }
}

void Avatar::ChangeFigureSkinColor(std::string matID) {
    SkinMaterialID = std::move(matID);
    for (const auto& item : GetEssentialItems()) {
        // A hair accessory directly on the item is rebuilt with it if it has a model now. The item
        // comes first in the list, so that it is built again before what rides on it.
        Items rebuilt{item};
        for (const auto& child : GetSingleItemNode(item)->Children()) {
            if (child->Value->Type() == ItemType::HairAccessory && GetSceneItem(child->Value))
                rebuilt.push_back(child->Value);
        }
        for (const auto& each : rebuilt) RemoveItem(each, true, false);
        EquipAll(rebuilt, true);
    }
}

void Avatar::OnItemChanged(Ref<SceneItem> changedItem, ItemType itemType, int connectionId) const {
    ItemChanged(changedItem, itemType, connectionId);
}

void Avatar::HandleCustomTransformEffects(const BaseItem& item) {
    if (!item.Draft->CustomItemSettings.HasTransformEffects()) return;
    // The undo uses the recorded objects rather than a new lookup, since the tree may have changed
    // after the effects were applied.
    if (const auto applied = _transformEffects.extract(item.GetHandle())) {
        for (const auto& [target, effect] : applied.mapped()) effect.Perform(target, -1);
        return;
    }
    auto& record = _transformEffects[item.GetHandle()];
    for (const TransformEffect& effect : item.Draft->CustomItemSettings.TransformEffects) {
        const Ref<SceneObject> target = GetGOForTransformEffect(effect, item.BaseConnection->ID());
        effect.Perform(target, 1);
        record.emplace_back(target, effect);
    }
}

Ref<SceneObject> Avatar::GetGOForTransformEffect(const TransformEffect& effect, int connectionID) const {
    const auto fields = GetAllConnectionsForItemType(effect.FieldType);
    if (fields.empty()) return {};
    // Prefers the field with the same id as the item's own field. An item on field 1 affects field
    // 1 of the target type if there is one, or else the first field found.
    const auto match = std::ranges::find(fields, connectionID, [](const auto& field) { return field->ID(); });
    const Ref<ConnectionField> field = match != fields.end() ? *match : fields.front();
    if (!effect.AffectsFieldParent) return field->Owner();
    const Ref<ItemPart> part = field->GetParentPart();
    return part ? Ref(&part->Owner()) : nullptr;
}

Ref<SceneObject> Avatar::GetOverrideSceneTransformEffector(ItemType type, SceneObject& target) {
    // The head's locator also carries the face and the hats.
    return type == ItemType::Head ? target.GetTransform().Parent()->Owner() : target;
}

void Avatar::PerformSceneTransformEffects(const BaseItem& baseItem, float sign) {
    for (const TransformEffect& effect : baseItem.Draft->CustomItemSettings.TransformEffects) {
        const Ref<SceneItem> model = GetSceneItemForType(effect.FieldType);
        if (!model) continue;
        const Ref<SceneObject> target = GetOverrideSceneTransformEffector(effect.FieldType, model->Owner());
        effect.Perform(target, sign);
        // InitialPose puts the bones back to their transient pose when it ends, so a change that
        // was not recorded would be lost then.
        if (const auto restore = target->GetComponent<TransformRestore>()) restore->RecordTransient();
    }
}

}  // namespace PLIX::ZadaviVIZ
