#pragma once

#include "content/tool/preview/studio.h"

namespace Content {

struct SheetRequest {
    std::string kind;  ///< items, tiles, outfits, clips, faces or models
    /// Everything shown must match each of these: a name, figure, item type or theme, or several joined by commas.
    std::vector<std::string> filters;
    std::vector<std::string> wear;  ///< Items to put on the figure.
    std::string skin;
    int frames = 8;
    float yaw = 20;
    int cell = 300;  ///< The height of one picture.
};

/// A labelled contact sheet. Throws std::runtime_error when nothing matches.
Image DrawSheet(const SheetRequest& request, const Library& library);

}  // namespace Content
