#pragma once

#include "frame/namespaces.h"
#include "qorlib/model.h"

namespace PLIX::ZoruvARO {

/// A brick is of the kind of its first part. Asking that of a brick without parts throws FormatError.
namespace BrickExtensions {

bool IsStickerBrick(const QORLib::Brick& brick);
bool IsFlexBrick(const QORLib::Brick& brick);
bool IsVariantBrick(const QORLib::Brick& brick);
/// Id 0 for a brick that is no sticker.
QORLib::Identifier GetStickerSheet(const QORLib::Brick& brick);
const QORLib::DecorationDescription& GetStickerDecorationDescription(const QORLib::Brick& brick);

/// The id of the bundle that holds the part's geometry. Every part of a variant brick must have a variant.
std::string GetBrickPartInstanceID(const QORLib::Brick& brick, const QORLib::Part& part);

/// Equal for bricks that need the same bundles.
std::string ResourceTag(const QORLib::Brick& brick);
/// Equal for bricks that look the same.
std::string UniqueEOPTag(const QORLib::Brick& brick);
/// Equal for bricks with the same colours and decorations.
std::string GetColorIdentifier(const QORLib::Brick& brick);
bool HasSimilarColorWith(const QORLib::Brick& a, const QORLib::Brick& b);
/// The first brick of each look.
QORLib::BrickList GetUniques(const QORLib::BrickList& bricks);

}  // namespace BrickExtensions

namespace PartExtensions {

inline bool IsVariant(const QORLib::Part& part) { return part.Variant.has_value(); }
inline bool IsFlex(const QORLib::Part& part) { return part.PartType == QORLib::Part::Type::Flex; }
inline bool IsSticker(const QORLib::Part& part) { return part.PartType == QORLib::Part::Type::Sticker; }
/// The pose of the part is that of its first bone. Throws FormatError when it has none.
const QORLib::Transformation& GetTransformation(const QORLib::Part& part);
/// The part is moved or turned.
bool HasTransformation(const QORLib::Part& part);

}  // namespace PartExtensions

namespace IdentifierExtension {
/// By id, then by revision: negative, zero or positive.
int CompareTo(const QORLib::Identifier& a, const QORLib::Identifier& b);
}  // namespace IdentifierExtension

namespace SurfaceDescriptionExtension {
/// By colour alone: -1, 0 or 1.
int CompareTo(const QORLib::SurfaceDescription& a, const QORLib::SurfaceDescription& b);
}  // namespace SurfaceDescriptionExtension

}  // namespace PLIX::ZoruvARO
