#pragma once

#include <filesystem>
#include <set>

#include "content/tool/language/arguments.h"
#include "content/tool/library/palette.h"
#include "engine/graphics/image.h"

namespace Content {

/// The SVG pieces that prints and faces are made of. All files share one set of ids, and a canvas of 100 by 100.
class Artwork {
public:
    /// Takes every child of the root element, or of its `defs`, that has an id.
    void Add(std::string_view svg, const std::string& fileName);

    /// The markup for layers written as `piece[:colour][@x,y[,scale[,turn]]]` and joined by `+`.
    std::string Layers(std::string_view layers, const Palette& palette, const Arguments& user) const;

    /// A whole SVG document of the markup and the pieces that it uses.
    std::string Document(std::string_view markup) const;

private:
    void CollectUsed(std::string_view markup, std::set<std::string>& used) const;

    std::map<std::string, std::string> _pieces;
};

/// At the document's own size when no side is given. Any thread.
Image Rasterise(std::string_view svg, int side = 0);

struct SpriteSource {
    std::filesystem::path path;  ///< Of its PNG file, relative to the folder.
    std::string svg;
    std::string where;
};

/// One sprite for each SVG file below the folder, or for each `symbol` of a file that has any.
std::vector<SpriteSource> ReadSprites(const std::filesystem::path& folder);

}  // namespace Content
