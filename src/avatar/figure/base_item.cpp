/*
 * Turns the bricks and parts of a draft into a container object, places that container on a
 * connection field, and writes its parts out again as XML. SetupBaseItem creates the objects and
 * AddBricks gathers them under the container; Connect then gives it the pose that the draft holds
 * for the field. The export and the bounds read the live objects, so they reflect where things
 * stand at that moment.
 */
#include "avatar/figure/base_item.h"

#include <fmt/format.h>

#include "engine/graphics/renderer.h"
#include "frame/constants.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"
#include "frame/utils/numbers.h"
#include "model/coordinates.h"

namespace PLIX::ZadaviVIZ {

namespace {
std::string Joined(const std::vector<std::string>& texts) { return fmt::format("{}", fmt::join(texts, ",")); }

void TakePoseOf(const Transform& from, Transform& to) { TransformData::FromTransform(from).ApplyToTransform(to); }
}  // namespace

// Starts from the first box, so that a default box does not widen the union. A zero scale means no
// scaling. Otherwise the extents grow about an unchanged centre: an extent of 2 with a scale of
// 1.5 becomes 3.
Bounds ScaledUnion(const std::vector<Bounds>& boxes, const Vector3& scale) {
    Bounds whole = boxes.empty() ? Bounds() : boxes.front();
    for (const Bounds& box : boxes) whole.Encapsulate(box);
    if (scale != Vector3()) whole.extents *= scale;
    return whole;
}

Ref<ItemPart> ConnectionField::GetParentPart() const { return Owner().GetComponentInParent<ItemPart>(); }

Ref<BaseItem> ConnectionField::GetParentItem() const { return Owner().GetComponentInParent<BaseItem>(); }

Ref<BaseItem> ConnectionField::GetChildItem() const {
    return Owner().GetComponentInChildren<BaseItem>(Search::IncludeInactive);
}

std::string ConnectionField::HostPartName() const {
    const Ref<ItemPart> part = GetParentPart();
    // A field on no part, such as the torso's, looks up its placement under this name.
    return part ? part->Name() : "default";
}

bool ConnectionField::Connect(BaseItem& item, bool finallyDisconnect) {
    Transform& container = item.GetTransform();
    const Ref<Transform> formerParent = container.Parent();
    // Looked up before anything moves, so a refused item stays where it was and keeps its
    // BaseConnection.
    const auto placement = item.Draft->GetTransformation(HostPartName(), ID());
    if (!placement) return false;

    container.SetParent(GetTransform());
    container.SetLocalPosition(placement->position);
    container.SetLocalEulerAngles(placement->rotation);
    container.SetLocalScale(Vector3(1));
    // The container had to hang on the field for the local pose to apply. It then returns to its
    // former parent but stays in that place, and BaseConnection is set in both cases, as the
    // collision test needs it.
    if (finallyDisconnect) container.SetParent(formerParent);
    item.BaseConnection = this;
    return true;
}

std::string ItemPart::GetBLDXMaterialsString() const {
    std::vector<std::string> entries;
    for (const auto& surface : bldxPart->Surfaces) {
        // Colour 21 with shader 0 and colour 23 with shader 1 give "21:0,23:1".
        entries.push_back(fmt::format("{}:{}", surface.ColorId, int(surface.ShaderId)));
    }
    return Joined(entries);
}

std::string ItemPart::GetBLDXDecorationsString() const {
    std::vector<std::string> entries;
    for (const auto& print : bldxPart->Decorations) entries.push_back(print.ImageId + ":" + print.SurfaceName);
    return Joined(entries);
}

std::string ItemPart::GetBoneTransformationString() const {
    // Documents are the engine's mirror image in x, and list the images of the three axes, then the position.
    const Quaternion turn = GetTransform().Rotation();
    // The mirroring negates x of the position and y and z of the rotation. The loop then reads the
    // matrix column by column: index 10 is pose[3][1], the y of the position. An unturned part at
    // (2, 3, 4) gives the three unit axes followed by -2, 3, 4.
    const Matrix4 pose = Trs(GetTransform().Position() * Vector3(-1, 1, 1), {turn.w, turn.x, -turn.y, -turn.z});
    std::vector<std::string> numbers(12);
    for (int i = 0; i < 12; ++i) numbers[i] = Utils::TrunkFloat(pose[i / 3][i % 3]);
    return fmt::format("{}", fmt::join(numbers, ", "));
}

std::string ItemPart::GetSceneDecorationsString() const {
    std::vector<std::string> entries;
    for (const auto& renderer : Owner().GetComponentsInChildren<MeshRenderer>()) {
        const auto material = renderer->IsEnabled() ? renderer->SharedMaterial() : nullptr;
        if (!material) continue;
        // One renderer can add two entries, one for its main texture and one for its paint map.
        if (const auto print = material->MainTexture()) entries.push_back(print->name + ":" + renderer->Name());
        if (const auto paint = material->GetTexture(Constants::SHADER_PAINT_MAP))
            entries.push_back(paint->name + ":Paint");
    }
    return Joined(entries);
}

std::string ItemPart::ExtractMaterialID(const Transform& transform) {
    const auto material = transform.Owner().GetComponent<MeshRenderer>()->SharedMaterial();
    // A name without an underscore is returned whole, because find then gives npos: "21_Matte"
    // gives "21", and "21" stays "21". The object must carry a MeshRenderer.
    return material ? material->name.substr(0, material->name.find('_')) : std::string();
}

std::vector<Bounds> ItemPart::GetBounds() const {
    std::vector<Bounds> boxes;
    for (const auto& renderer : Owner().GetComponentsInChildren<Renderer>()) {
        if (renderer->IsEnabled()) boxes.push_back(renderer->WorldBounds());
    }
    return boxes;
}

Bounds ItemPart::GetWholePartBounds(const Vector3& scale) const { return ScaledUnion(GetBounds(), scale); }

std::vector<ItemType> BaseItem::AllItemTypes() {
    std::vector<ItemType> types(EnumMembers<ItemType>.size());
    std::ranges::transform(EnumMembers<ItemType>, types.begin(),
                           [](EnumMember member) { return ItemType(member.value); });
    return types;
}

void BaseItem::SetupBaseItem() {
    // Checked before any object is created; AddBricks also relies on there being a first brick.
    if (!Draft->FirstPart()) throw InvalidOperationError("The item '" + Draft->GUID + "' has no bricks");
    std::vector<Ref<ItemBrick>> bricks;
    for (const auto& source : Draft->Model->Bricks) {
        const auto brick = SceneObject::Create(std::to_string(source->Design.Id))->AddComponent<ItemBrick>();
        brick->Brick = source;
        brick->DesignID = source->Design.Id;
        for (const auto& bldxPart : source->Parts) {
            const auto part = SceneObject::Create(std::to_string(bldxPart->Shape().Id))->AddComponent<ItemPart>();
            part->bldxPart = bldxPart;
            if (!bldxPart->Bones.empty()) {
                const TransformData pose{QORExtensions::ToKiroPose(bldxPart->Bones.front()->Transformation)};
                pose.ApplyToTransform(part->GetTransform());
            }
            // The brick takes the pose of its first part before that part becomes its child,
            // because moving the brick afterwards would carry the part along.
            if (brick->Parts.empty()) TakePoseOf(part->GetTransform(), brick->GetTransform());
            part->GetTransform().SetParent(brick->GetTransform());
            brick->Parts.push_back(part);
        }
        bricks.push_back(brick);
    }
    AddBricks(std::move(bricks));
}

void BaseItem::AddBricks(std::vector<Ref<ItemBrick>> bricks) {
    Bricks = std::move(bricks);
    // Each brick keeps its pose relative to the first, whatever the container's own place and scale.
    const Matrix4 toItem = Bricks.front()->GetTransform().WorldToLocal();
    // The container takes the place of the first brick, whose local pose becomes the identity.
    // With unturned bricks at x = 2 and x = 5, the container stands at 2 and the bricks at local 0
    // and 3.
    TakePoseOf(Bricks.front()->GetTransform(), GetTransform());
    for (const auto& brick : Bricks) {
        Transform& transform = brick->GetTransform();
        // Must be read before SetParent, which keeps the local pose and so changes the one in the
        // world.
        const Matrix4 local = toItem * transform.LocalToWorld();
        transform.SetParent(GetTransform(), Keep::LocalPose);
        TransformData{{local[3], RotationOf(local)}}.ApplyToTransformLocal(transform);
    }
}

void BaseItem::SetupCollisionItem(bool createVolumes) {
    CollisionItem = {.bi = this};
    if (createVolumes) CollisionItem.CreatePartCollisionVolumes();
}

Ref<ConnectionField> BaseItem::GetConnectionForItemType(ItemType type, int id) const {
    if (!BaseConnection) {
        PLIXLogger::LogWarning(
            ZadaviVIZLogCategories::AVATAR_BUILDING,
            "No base connection for item '{0}'. Are you sure you have an ItemConnectome specified and imported for it?",
            Draft ? Draft->ItemName : "");
        return {};
    }
    // The field that the item itself hangs on is asked first. This is how Avatar::GetConnection
    // reaches the torso's field, which no part lists.
    if (BaseConnection->Matches(type, id)) return BaseConnection;
    for (const auto& field : GetItemConnectionFields()) {
        if (field->Matches(type, id)) return field;
    }
    return {};
}

std::vector<Ref<ConnectionField>> BaseItem::GetConnectionsForItemType(ItemType type) const {
    auto fields = GetItemConnectionFields();
    std::erase_if(fields, [&](const auto& field) { return field->FieldItemType() != type; });
    return fields;
}

std::vector<Ref<ConnectionField>> BaseItem::GetItemConnectionFields() const {
    std::vector<Ref<ConnectionField>> fields;
    for (const auto& part : GetAllParts()) std::ranges::copy(part->childFields, std::back_inserter(fields));
    return fields;
}

std::vector<Ref<ItemPart>> BaseItem::GetAllParts() const {
    std::vector<Ref<ItemPart>> parts;
    for (const auto& brick : Bricks) std::ranges::copy(brick->Parts, std::back_inserter(parts));
    return parts;
}

std::vector<std::shared_ptr<QORLib::Part>> BaseItem::GetAllBldxParts() const {
    std::vector<std::shared_ptr<QORLib::Part>> parts;
    for (const auto& part : GetAllParts()) parts.push_back(part->bldxPart);
    return parts;
}

// The count starts at 1 and begins anew in each brick. With one matching part in each of two
// bricks, a count of 1 gives the part of the first brick and a count of 2 gives null.
std::shared_ptr<QORLib::Part> BaseItem::GetBldxPartForID(std::string_view id, int count) const {
    for (const auto& brick : Bricks) {
        int seen = 0;
        for (const auto& part : brick->Parts) {
            if (std::to_string(part->bldxPart->Shape().Id) == id && ++seen == count) return part->bldxPart;
        }
    }
    return nullptr;
}

Ref<Transform> BaseItem::GetPartTransform(std::string_view name) const {
    for (const auto& part : GetAllParts()) {
        // Looks at direct children of the parts, and passes over one that is itself switched off
        // even if its name fits.
        for (Transform* child : part->GetTransform().ChildSpan()) {
            if (child->Name() == name && child->Owner().IsActiveSelf()) return child;
        }
    }
    return {};
}

void BaseItem::GenerateBldx(XmlWriter& xmlWriter) const {
    const auto attributeIfAny = [&](const char* name, const std::string& value) {
        if (!value.empty()) xmlWriter.WriteAttribute(name, value);
    };
    int brickCount = 0, partCount = 0;
    for (const auto& brick : Bricks) {
        xmlWriter.WriteStartElement("Brick");
        xmlWriter.WriteAttribute("refID", std::to_string(brickCount++));
        xmlWriter.WriteAttribute("designID", std::to_string(brick->DesignID));
        for (const auto& part : brick->Parts) {
            // Part numbers run on across bricks, and a bone shares the number of its part. Bricks
            // with two parts and one part give parts 0 and 1 in brick 0, and part 2 in brick 1.
            const std::string refID = std::to_string(partCount++);
            xmlWriter.WriteStartElement("Part");
            xmlWriter.WriteAttribute("refID", refID);
            // The object's name serves as the design id, since SetupBaseItem names each part after
            // its shape. Renaming a part object would change the document.
            xmlWriter.WriteAttribute("designID", part->Name());
            attributeIfAny("materials", part->GetBLDXMaterialsString());
            attributeIfAny("decoration", part->GetBLDXDecorationsString());
            xmlWriter.WriteStartElement("Bone");
            xmlWriter.WriteAttribute("refID", refID);
            xmlWriter.WriteAttribute("transformation", part->GetBoneTransformationString());
            xmlWriter.WriteEndElement();
            xmlWriter.WriteEndElement();
        }
        xmlWriter.WriteEndElement();
    }
}

}  // namespace PLIX::ZadaviVIZ
