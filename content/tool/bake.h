#pragma once

#include "content/tool/library/library.h"

namespace Content {

/// The contents of files by their paths, which start with `service/` or `resources/`.
using Tree = std::map<std::filesystem::path, Bytes>;

/// Everything but the thumbnails, with a catalogue of `itemCount` items. The same library gives the same bytes.
Tree Bake(const Library& library, std::size_t itemCount);

/// Leaves alone the files that are already right, so that nothing that depends on them is made again.
void Write(const Tree& tree, const std::filesystem::path& folder);

}  // namespace Content
