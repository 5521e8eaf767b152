/*
 * Flattens items, showpieces and dressed figures into one list of surfaces in their final places.
 * PropsOf first turns each piece into plastic, prints and fittings in the item's own space, with
 * the piece's own joints bent. Items and showpieces stay in that space, and a showpiece adds its
 * stickers. For an outfit, each prop is then either bent by the figure's bones or moved whole to
 * its seat.
 */
#include "content/tool/preview/scenery.h"

#include <algorithm>

#include "content/tool/output/bundles.h"

namespace Content {

namespace {

/// As far as the app's loader lifts prints off the plastic.
constexpr float PrintLift = 0.01f;

// Blends four bone matrices by weight and applies the result. With weights 0.75 and 0.25 on bones
// that rise by 0 and 4, a vertex rises by 1. The weights should add up to 1, or the vertex is
// scaled as well.
template <class InfluenceAt>
void Bend(Surface& surface, const std::vector<Matrix4>& bones, const InfluenceAt& influenceAt) {
    for (auto& vertex : surface.vertices) {
        // Looked up before the position changes, since influences belong to the unbent shape.
        const Influence influence = influenceAt(vertex.position);
        Matrix4 blend(0);
        for (std::size_t i = 0; i < 4; ++i) blend += bones[influence.bones[i]] * influence.weights[i];
        vertex.position = MultiplyPoint(blend, vertex.position);
        // A blend of rotations can shorten a vector, so the normal is brought back to unit length.
        vertex.normal = Normalized(MultiplyVector(blend, vertex.normal));
    }
}

/// In the space that the item is modelled in.
std::vector<Prop> PropsOf(const Piece& piece, const Library& library) {
    const Part& part = *piece.part;
    std::vector<Prop> props;
    // The slots go in first and in order, so that `props[slot]` below is the plastic of that slot.
    props.reserve(part.body.slots.size());
    for (std::size_t slot = 0; slot < part.body.slots.size(); ++slot)
        props.push_back({part.body.slots[slot], piece.colours[slot]});
    if (part.body.isCloth) {
        // Reverses the winding, (0, 1, 2) becoming (0, 2, 1), which turns the side that each
        // triangle faces. The vertex normals stay.
        for (auto& triangle : props.front().surface.triangles) std::swap(triangle[1], triangle[2]);
    }
    for (const auto& decoration : piece.decorations) {
        if (decoration.surface == PaintSurface) {
            // Paint covers the plastic of each coloured slot instead of adding a surface. A later
            // paint replaces an earlier one.
            for (std::size_t slot = 0; slot < piece.colours.size(); ++slot) props[slot].markup = decoration.markup;
            continue;
        }
        auto& print = props.emplace_back(part.prints.at(decoration.surface), nullptr, decoration.markup);
        for (auto& vertex : print.surface.vertices) vertex.position += vertex.normal * PrintLift;
    }
    // Fittings are merged into one prop in the colour of the first slot. Of each frame, just the
    // position and the rotation are used.
    Prop fittings{.colour = piece.colours.front()};
    for (const auto& fitting : part.body.fittings) {
        Surface common = library.commonParts.at(fitting.kind);
        common.Transform(Trs(fitting.frame[3], RotationOf(fitting.frame)));
        fittings.surface.Append(common);
    }
    if (!part.body.fittings.empty()) props.push_back(fittings);

    auto bones = piece.Bones();
    // Moves each joint to the origin before its bone acts, so the piece turns about the joint:
    // with a joint at height 2, a vertex at height 2 ends up exactly where the bone is.
    for (std::size_t i = 0; i < part.body.joints.size(); ++i) bones[i] *= Translation(-part.body.joints[i]);
    for (auto& prop : props) {
        // Without joints, the piece is rigid and its frame places it. Prints and fittings go the
        // same way as the plastic, so they stay attached.
        if (part.body.joints.empty()) {
            prop.surface.Transform(piece.frame);
        } else {
            Bend(prop.surface, bones, [&](const Vector3& point) { return part.InfluenceAt(point); });
        }
    }
    return props;
}

Scenery SceneryOf(const std::vector<Brick>& bricks, const Library& library) {
    Scenery scenery;
    for (const auto& brick : bricks) {
        for (const auto& piece : brick.pieces)
            std::ranges::move(PropsOf(piece, library), std::back_inserter(scenery.props));
    }
    return scenery;
}

/// Takes a rigid item from the space that it is modelled in to its place on the posed figure.
Matrix4 Seat(const Outfit& outfit, const Worn& worn, const std::vector<Matrix4>& bones) {
    const Figure& figure = *outfit.figure;
    // The last bone of a control is the one that carries things.
    const auto carrier = [&](const char* control) { return bones[figure.controls.at(control).bones.back()]; };
    switch (worn.item->type) {
        case ItemType::HandAccessory: {
            // Field 0 is the right hand and other fields the left. The worn field must exist on
            // the host, since the result is used directly.
            const auto field = std::ranges::find(figure.HostOf(worn.item->type)->fields, worn.field, &Field::id);
            return carrier(worn.field == 0 ? "handR" : "handL") * Trs(field->position, FromEuler(field->rotation));
        }
        case ItemType::NeckAccessory:
        case ItemType::Cape: return bones[figure.neck];
        case ItemType::Waist: return carrier("hip");
        // Other types sit on the head, at the place of the face's parent. A worn neck accessory
        // pushes them up by its lift: with a lift of 0.1, a hat sits 0.1 higher.
        default: {
            const Item* collar = outfit.On(ItemType::NeckAccessory);
            return carrier("head") *
                   Translation(figure.nodes[figure.faceParent].position + Axis::Up * (collar ? collar->lift : 0));
        }
    }
}

}  // namespace

Scenery Scenery::Of(const Item& item, const Library& library) { return SceneryOf(item.bricks, library); }

Scenery Scenery::Of(const Showpiece& model, const Library& library) {
    Scenery scenery = SceneryOf(model.bricks, library);
    for (const auto& sticker : model.stickers) {
        // A sticker has no plastic of its own, hence no colour, and its frame puts it straight
        // into the model's space.
        scenery.props.emplace_back(StickerSurface(sticker), nullptr, sticker.markup).surface.Transform(sticker.frame);
    }
    return scenery;
}

Scenery Scenery::Of(const Outfit& outfit, const RigPose& pose, const Library& library, const std::string& face) {
    const auto bones = SkinningMatrices(*outfit.figure, pose);
    // Pieces in the figure's first listed skin colour stand for bare skin and take the outfit's.
    // The test below compares addresses, so it matches pieces that point at this very palette
    // entry.
    const Colour* listedSkin = &library.palette.at(outfit.figure->skins.front());
    Scenery scenery;
    for (const auto& worn : outfit.items) {
        for (const auto& brick : worn.item->bricks) {
            for (const auto& piece : brick.pieces) {
                const Role* role = piece.part->role;
                for (auto& prop : PropsOf(piece, library)) {
                    if (prop.colour == listedSkin) prop.colour = outfit.skin;
                    // Recognises the face print by its markup, which must equal the item's neutral
                    // face exactly. An empty `face` leaves the neutral one.
                    if (worn.item->face && prop.markup == worn.item->face->neutral && !face.empty()) prop.markup = face;
                    // Pieces without a role, or with one that is not skinned, stay rigid and are
                    // moved whole.
                    if (role && role->IsSkinned()) {
                        Bend(prop.surface, bones, [&](const Vector3& point) { return role->InfluenceAt(point); });
                    } else {
                        prop.surface.Transform(Seat(outfit, worn, bones));
                    }
                    scenery.props.push_back(std::move(prop));
                }
            }
        }
    }
    return scenery;
}

Bounds Scenery::Extent() const {
    // Starts from the first prop, so that the default box does not widen the result. An empty
    // scene gives that default.
    Bounds extent = props.empty() ? Bounds() : props.front().surface.Extent();
    for (const auto& prop : props) extent.Encapsulate(prop.surface.Extent());
    return extent;
}

// Counts prints, fittings and stickers too, as they are props like the plastic.
std::size_t Scenery::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& prop : props) count += prop.surface.triangles.size();
    return count;
}

}  // namespace Content
