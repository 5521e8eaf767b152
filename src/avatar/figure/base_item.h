#pragma once

#include "avatar/catalogue/connectivity_database.h"
#include "avatar/catalogue/item_draft.h"
#include "avatar/figure/collision_item.h"

// An item exists twice: here as a container of empty objects that says where its parts and fields are, and as a
// built model on the rig (SceneItem).

namespace PLIX {
class XmlWriter;
}

namespace PLIX::ZadaviVIZ {

class BaseItem;
class ItemPart;

/// A place where one item can hang. The item's container is its child.
class ConnectionField final : public Component {
public:
    ConnectionInfo Info;

    explicit ConnectionField(ConnectionInfo info = {}) : Info(info) {}

    int ID() const { return Info.ID; }
    ItemType FieldItemType() const { return Info.ItemType; }
    bool Matches(ItemType type, int id) const { return Info.ItemType == type && Info.ID == id; }
    Ref<Transform> ParentTransform() const { return GetTransform().Parent(); }
    Vector3 WorldPosition() const { return GetTransform().TransformPoint(Info.localPosition); }

    Ref<ItemPart> GetParentPart() const;
    Ref<BaseItem> GetParentItem() const;
    Ref<BaseItem> GetChildItem() const;
    /// What items know this field's part by; "default" for the avatar's own field.
    std::string HostPartName() const;

    /// Puts the item where its draft says it sits here; false when the draft does not say.
    /// With `finallyDisconnect` it stays in that place but goes back under its former parent.
    bool Connect(BaseItem& item, bool finallyDisconnect);
};

class ItemPart final : public Component {
public:
    std::vector<Ref<ConnectionField>> childFields;
    std::shared_ptr<QORLib::Part> bldxPart;

    // The attributes of a BLDX part.
    std::string GetBLDXMaterialsString() const;
    std::string GetBLDXDecorationsString() const;
    std::string GetBoneTransformationString() const;

    // What the enabled renderers below the part show.
    std::string GetSceneDecorationsString() const;
    static std::string ExtractMaterialID(const Transform& transform);
    std::vector<Bounds> GetBounds() const;
    /// A zero scale leaves the size alone.
    Bounds GetWholePartBounds(const Vector3& scale = {}) const;
};

class ItemBrick final : public Component {
public:
    std::shared_ptr<QORLib::Brick> Brick;
    std::vector<Ref<ItemPart>> Parts;
    int DesignID = 0;
};

/// The root of an item's container. Its origin is the pose of its first part.
class BaseItem final : public Component {
public:
    Ref<ConnectionField> BaseConnection;  ///< The field that it hangs on.
    ItemDraftPtr Draft;
    std::vector<Ref<ItemBrick>> Bricks;
    ZadaviVIZ::CollisionItem CollisionItem;

    explicit BaseItem(ItemDraftPtr draft = {}) : Draft(std::move(draft)) {}

    static std::vector<ItemType> AllItemTypes();
    ItemType Type() const { return Draft->ItemType; }

    /// Makes the brick and part objects. Throws for an item that has none.
    void SetupBaseItem();
    void SetupCollisionItem(bool createVolumes);

    /// The field that the item hangs on if that matches, else one of its own.
    Ref<ConnectionField> GetConnectionForItemType(ItemType type, int id) const;
    std::vector<Ref<ConnectionField>> GetConnectionsForItemType(ItemType type) const;
    std::vector<Ref<ConnectionField>> GetItemConnectionFields() const;

    std::vector<Ref<ItemPart>> GetAllParts() const;
    std::vector<std::shared_ptr<QORLib::Part>> GetAllBldxParts() const;
    /// The `count`-th part of this shape within one brick, counting from 1.
    std::shared_ptr<QORLib::Part> GetBldxPartForID(std::string_view id, int count) const;
    /// An active child of any part.
    Ref<Transform> GetPartTransform(std::string_view name) const;

    /// Writes the item's "Brick" elements, posed as it stands in the world.
    void GenerateBldx(XmlWriter& xmlWriter) const;

private:
    void AddBricks(std::vector<Ref<ItemBrick>> bricks);
};

/// Around all the boxes, with its size multiplied by `scale` unless that is zero.
Bounds ScaledUnion(const std::vector<Bounds>& boxes, const Vector3& scale = {});

}  // namespace PLIX::ZadaviVIZ
