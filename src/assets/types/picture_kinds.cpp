#include "assets/types/picture_kinds.h"

#include <algorithm>

#include "engine/graphics/context.h"
#include "engine/graphics/image.h"

namespace PLIX::ZoruvARO {

namespace {

// The content tool draws item thumbnails of 256 x 256, prints, stickers and expressions of 384 x 384, and preset
// portraits, outfit pictures and the loading image of 540 x 960. A bound leaves room for art drawn finer, and keeps a
// picture that lies about its size from taking more than a few megabytes.
constexpr int ThumbnailSide = 1024;
constexpr int PrintSide = 1024;
constexpr int PortraitSide = 2048;

}  // namespace

int LargestSide(PictureKind kind) {
    const int bound = [&] {
        switch (kind) {
            case PictureKind::Thumbnail: return ThumbnailSide;
            case PictureKind::Print:
            case PictureKind::StickerSheet: return PrintSide;
            case PictureKind::OutfitPicture:
            case PictureKind::LoadingImage: return PortraitSide;
        }
        return ThumbnailSide;
    }();
    // The facts are asked of the device once. One that draws nothing leaves the pictures to their own bounds.
    const int largestTexture = Graphics::Facts().largestTexture;
    return std::min(bound, largestTexture > 0 ? largestTexture : Image::MaxSide);
}

}  // namespace PLIX::ZoruvARO
