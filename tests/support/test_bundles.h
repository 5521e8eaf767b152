#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"

namespace Testing {

/// A ZIP archive of these names and contents.
Kiro::Bytes MakeZip(const std::vector<std::pair<std::string, Kiro::Bytes>>& entries);

/// A small .glb file, after `patch` (a JSON Patch) has been applied to its description:
///
///     Part
///       Shell                        at x = 2; the triangle (0,0,0) (1,0,0) (0,1,0), facing +z
///       DecorationSurfaces/Front     the same triangle
///       Bone                         at x = 1, with extras; the animation "Wave" turns it a quarter about z in 2 s
///       Flex                         the same triangle, skinned to Bone
Kiro::Bytes MakeGlb(const std::string& patch = "[]");

/// A PNG file of two pixels: red, then blue.
Kiro::Bytes MakePng();

}  // namespace Testing
