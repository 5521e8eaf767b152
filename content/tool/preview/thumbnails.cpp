/*
 * Draws a picture for each item and preset one after another, as they share one studio, then
 * encodes them as PNG in parallel.
 */
#include "content/tool/preview/thumbnails.h"

#include "content/tool/preview/studio.h"
#include "content/tool/work.h"

namespace Content {

Tree Thumbnails(const Library& library) {
    Tree tree;
    std::vector<std::pair<Bytes*, Image>> pictures;
    pictures.reserve(library.items.size() + library.presets.size());
    // The pointers are kept while the tree grows, so Tree must not move its values on insertion.
    const auto fileOf = [&](const std::string& guid) { return &tree["service/thumbnails/" + guid + ".png"]; };

    Studio studio(library);
    for (const auto& item : library.items) pictures.emplace_back(fileOf(item.guid), studio.Thumbnail(item));
    for (const auto& preset : library.presets) pictures.emplace_back(fileOf(preset.guid), studio.Portrait(preset));
    ParallelFor(pictures.size(), [&](std::size_t i) { *pictures[i].first = pictures[i].second.EncodePng(); });
    return tree;
}

}  // namespace Content
