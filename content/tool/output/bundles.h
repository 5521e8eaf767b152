#pragma once

#include "content/tool/library/library.h"

/// The binary files of docs/content-formats.md. Any thread.
namespace Content {

inline constexpr std::string_view Revision = "A";

Bytes BrickBundle(const Part& part);
Bytes DecorationBundle(const Brick& brick, const Artwork& artwork);
Bytes ExpressionBundle(const Face& face, const Figure& figure, const Artwork& artwork);
Bytes CapeClothBundle(int design);
Bytes StickerSheetBundle(const Showpiece& model, const Artwork& artwork);

Bytes CommonPartFile(const std::string& kind, const Surface& surface);
Bytes RigFile(const Figure& figure, const Library& library);

/// A print as its bundle holds it.
Image DrawPrint(std::string_view markup, const Artwork& artwork);
/// The flat square of a sticker, facing +z.
Surface StickerSurface(const Sticker& sticker);

/// The names under which a sticker, counted from 0, appears in its sheet and in its model.
struct StickerNames {
    StickerNames(const Showpiece& model, std::size_t index);

    std::string image, uuid;
    int design = 0;
};

}  // namespace Content
