/*
 * Answers questions about the avatar by walking ItemTree, and finds the model of an item by
 * comparing identities in AllSceneItems. Lists are returned as fresh copies, so a caller may
 * change the tree while it goes through one. The collision trial at the end also reads the tree,
 * but moves colliders between layers and fills in the candidate's result.
 */
#include "avatar/figure/avatar.h"
#include "frame/rendering/rendering_layers.h"
#include "frame/utils/collections.h"

namespace PLIX::ZadaviVIZ {

namespace {

using enum ItemType;

/// These pass through each other in many a pose, in either order.
constexpr std::pair<ItemType, ItemType> ignoreCollisionsOnTypes[] = {
    {HeadAccessory, HandAccessory}, {NeckAccessory, HandAccessory}, {Cape, HeadAccessory},
    {Cape, HandAccessory},          {Waist, HandAccessory},
};

bool MayIntersect(ItemType a, ItemType b) {
    return Utils::Has(ignoreCollisionsOnTypes, std::pair(a, b)) || Utils::Has(ignoreCollisionsOnTypes, std::pair(b, a));
}

}  // namespace

bool Avatar::IsEssential(ItemType type) { return Utils::Has(EssentialItemTypes, type); }

// An empty value gives null as well, which InsertItemNode uses to tell a free field from an
// occupied one.
Avatar::ItemNode::Ptr Avatar::GetSingleItemNode(Ref<BaseItem> value) const {
    if (!ItemTree) return nullptr;
    for (const ItemNode::Ptr& node : ItemTree->SelfAndDescendants()) {
        if (node->Value == value) return node;
    }
    return nullptr;
}

Avatar::Items Avatar::GetAllAvatarItems() const {
    return ItemTree ? NodeExtensions::Values(ItemTree->SelfAndDescendants()) : Items();
}

Avatar::Items Avatar::GetItemsForItemType(ItemType type) const {
    Items items = GetAllAvatarItems();
    std::erase_if(items, [&](const auto& item) { return item->Type() != type; });
    return items;
}

Ref<BaseItem> Avatar::GetFirstItemForItemType(ItemType type, int subfieldID) const {
    for (const auto& item : GetItemsForItemType(type)) {
        if (item->BaseConnection->ID() == subfieldID) return item;
    }
    return {};
}

Avatar::Items Avatar::GetEssentialItems() const {
    Items essentials;
    // The result follows the order of this type list and not that of the tree, and a type that is
    // not worn leaves no gap.
    for (const ItemType type : EssentialAndHairItemTypes) {
        if (const Items items = GetItemsForItemType(type); !items.empty()) essentials.push_back(items.front());
    }
    return essentials;
}

Ref<SceneItem> Avatar::GetSceneItem(Ref<BaseItem> bi) const {
    for (const auto& model : AllSceneItems) {
        if (model && model->BaseItem == bi) return model;
    }
    return {};
}

Ref<SceneItem> Avatar::GetHandAccessory(HandChirality preferredHand) const {
    return GetSceneItem(GetFirstItemForItemType(HandAccessory, preferredHand == HandChirality::RightHand ? 0 : 1));
}

Ref<ConnectionField> Avatar::GetConnection(ItemType type, int connectionID) const {
    for (const auto& item : GetAllAvatarItems()) {
        if (auto field = item->GetConnectionForItemType(type, connectionID)) return field;
    }
    return {};
}

std::vector<Ref<ConnectionField>> Avatar::GetAllConnectionsForItemType(ItemType type) const {
    // The torso's field belongs to no part, so the search below, which collects the fields on the
    // items' parts, would miss it.
    if (type == Torso) return {TorsoField};
    std::vector<Ref<ConnectionField>> fields;
    for (const auto& item : GetAllAvatarItems()) {
        std::ranges::copy(item->GetConnectionsForItemType(type), std::back_inserter(fields));
    }
    return fields;
}

Bounds Avatar::GetAvatarBounds(bool allItems, const Vector3& scale) const {
    std::vector<Bounds> boxes;
    for (const auto& item : allItems ? GetAllAvatarItems() : GetEssentialItems()) {
        // An item without volumes gives a default box, which would stretch the union to a place
        // where nothing is.
        if (const Bounds box = item->CollisionItem.GetColliderBounds(); box != Bounds()) boxes.push_back(box);
    }
    return ScaledUnion(boxes, scale);
}

void Avatar::TestItemForCollisions(BaseItem& item, Ref<Transform> collisionTestParent) const {
    CollisionItem& candidate = item.CollisionItem;
    candidate.collidingItems.clear();
    candidate.SetLayer(Layers::Default);

    // The candidate must have been through ConnectionField::Connect, which sets BaseConnection
    // even when it does not leave the item hanging there.
    const ConnectionField& field = *item.BaseConnection;
    for (const auto& other : GetAllAvatarItems()) {
        // Whatever is at or below the field would make way for the candidate.
        const bool makesWay = other->GetTransform().IsChildOf(field.GetTransform());
        // A cape, for example, is tested against a waist item but not against a hand accessory,
        // which is among the listed pairs. The item that carries the field is left out too, since
        // the candidate is meant to touch it.
        if (MayIntersect(item.Type(), other->Type()) || IsEssential(other->Type()) || makesWay ||
            other == field.GetParentItem()) {
            continue;
        }
        // Alone on the layer for the length of the query, so one layer serves any number of items.
        other->CollisionItem.SetLayer(SceneLayers::FirstCollisionTest);
        if (candidate.TestAgainstLayer(SceneLayers::FirstCollisionTest)) candidate.collidingItems.insert(other);
        other->CollisionItem.SetLayer(SceneLayers::Avatar);
    }
    // Comes last, because the tests need the candidate where it would hang.
    if (collisionTestParent) item.GetTransform().SetParent(collisionTestParent);
}

}  // namespace PLIX::ZadaviVIZ
