/*
 * Tells what kind a brick is and builds the text keys by which bricks are compared. The key
 * builders ask first whether the brick is a sticker, so they throw for a brick without parts.
 * GetUniques and HasSimilarColorWith compare only these texts, so a change to a key's format can
 * change which bricks count as equal.
 */
#include "model/queries/brick_queries.h"

#include <fmt/core.h>

#include "frame/errors.h"
#include "model/coordinates.h"
#include "model/queries/distinct.h"

namespace PLIX::ZoruvARO {

using namespace QORLib;

namespace {

// The reference points into the brick's own part and is good only as long as that part lives.
const Part& FirstPart(const Brick& brick) {
    if (brick.Parts.empty()) throw FormatError(fmt::format("Brick {} has no parts", brick.Design.Id));
    return *brick.Parts.front();
}

// Subtracting could overflow for distant values; this cannot. Compare(2, 7) is 0 - 1 = -1.
int Compare(int a, int b) { return (a > b) - (a < b); }

}  // namespace

bool BrickExtensions::IsStickerBrick(const Brick& brick) { return PartExtensions::IsSticker(FirstPart(brick)); }
bool BrickExtensions::IsFlexBrick(const Brick& brick) { return PartExtensions::IsFlex(FirstPart(brick)); }
bool BrickExtensions::IsVariantBrick(const Brick& brick) { return PartExtensions::IsVariant(FirstPart(brick)); }

Identifier BrickExtensions::GetStickerSheet(const Brick& brick) {
    return IsStickerBrick(brick) ? FirstPart(brick).Sticker.StickerSheet : Identifier{};
}

// Does not check the kind: for a brick that is no sticker it returns whatever its first part holds
// there.
const DecorationDescription& BrickExtensions::GetStickerDecorationDescription(const Brick& brick) {
    return FirstPart(brick).Sticker.Decoration;
}

std::string BrickExtensions::GetBrickPartInstanceID(const Brick& brick, const Part& part) {
    if (IsStickerBrick(brick)) return brick.PersistentId;
    if (!IsVariantBrick(brick)) return std::to_string(part.Design.Id);
    // The kind was judged by the first part, so the part asked about can still lack a variant.
    if (!part.Variant) throw FormatError(fmt::format("Part {} of a variant brick has no variant", part.Design.Id));
    return std::to_string(part.Variant->Id);
}

// Design 3001 with the variants 12 and 0 and the brief 7 gives "3001_12:7". The order of the parts
// counts.
std::string BrickExtensions::ResourceTag(const Brick& brick) {
    if (IsStickerBrick(brick)) return brick.PersistentId;
    std::string tag = std::to_string(brick.Design.Id);
    for (const auto& part : brick.Parts) {
        if (part->Variant && part->Variant->Id != 0) tag += fmt::format("_{}", part->Variant->Id);
    }
    // A separator of its own, so that a brief can be mistaken neither for a variant nor for more digits.
    if (brick.DecorationBrief.Id != 0) tag += fmt::format(":{}", brick.DecorationBrief.Id);
    return tag;
}

std::string BrickExtensions::UniqueEOPTag(const Brick& brick) {
    // Stickers of one design from the same sheet count as one look, although GetColorIdentifier
    // tells them apart by their persistent ids.
    if (IsStickerBrick(brick)) return fmt::format("{}_{}", brick.Design.Id, GetStickerSheet(brick).Id);
    return std::to_string(brick.Design.Id) + GetColorIdentifier(brick);
}

std::string BrickExtensions::GetColorIdentifier(const Brick& brick) {
    if (IsStickerBrick(brick)) return "_" + brick.PersistentId;
    // Collected separately, so the colours of all parts come before the first decoration. The same
    // colours in another order give a different text, and a brick with neither gives an empty one.
    std::string colors, decorations;
    for (const auto& part : brick.Parts) {
        for (const auto& [color, shader] : part->Surfaces) colors += fmt::format("_{}:{}", color, ToString(shader));
        for (const DecorationDescription& decoration : part->Decorations) {
            decorations += fmt::format("_{}:{}", decoration.Name, decoration.SurfaceName);
        }
    }
    return colors + decorations;
}

bool BrickExtensions::HasSimilarColorWith(const Brick& a, const Brick& b) {
    return GetColorIdentifier(a) == GetColorIdentifier(b);
}

BrickList BrickExtensions::GetUniques(const BrickList& bricks) {
    return Distinct(bricks, [](const auto& brick) { return UniqueEOPTag(*brick); });
}

const Transformation& PartExtensions::GetTransformation(const Part& part) {
    if (part.Bones.empty()) throw FormatError(fmt::format("Part {} has no bones", part.Design.Id));
    return part.Bones.front()->Transformation;
}

bool PartExtensions::HasTransformation(const Part& part) {
    const Pose pose = QORExtensions::ToKiroPose(GetTransformation(part));
    // Small remainders count as no movement: an offset of (0.0005, 0, 0) has the length 0.0005,
    // which is not above 0.001. The three angles are likewise measured together as one length.
    return glm::length(glm::dvec3(pose.position)) > 0.001 || glm::length(ToEuler(pose.rotation)) > 0.1f;
}

int IdentifierExtension::CompareTo(const Identifier& a, const Identifier& b) {
    return a.Id != b.Id ? Compare(a.Id, b.Id) : a.Revision.compare(b.Revision);
}

int SurfaceDescriptionExtension::CompareTo(const SurfaceDescription& a, const SurfaceDescription& b) {
    return Compare(a.ColorId, b.ColorId);
}

}  // namespace PLIX::ZoruvARO
