#pragma once

#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// What a downloaded picture is for, which bounds how large it can honestly be.
enum class PictureKind { Thumbnail, OutfitPicture, Print, StickerSheet, LoadingImage };

/// The longest side that a picture of this kind may state; a longer one is refused before it is decoded. Each bound
/// is a few times what the content tool makes of that kind, and never more than the device's largest texture.
int LargestSide(PictureKind kind);

}  // namespace PLIX::ZoruvARO
