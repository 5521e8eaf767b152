#pragma once

#include "content/tool/bake.h"

namespace Content {

/// The pictures of all items and presets, as files of the service.
Tree Thumbnails(const Library& library);

}  // namespace Content
