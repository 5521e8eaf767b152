#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"

namespace Testing {

/// A ZIP archive of these names and contents.
Kiro::Bytes MakeZip(const std::vector<std::pair<std::string, Kiro::Bytes>>& entries);
/// The same after a first entry of `zeros` zero bytes under `name`, packed small and never held whole in memory: what
/// someone on the way can add to a bundle at little cost.
Kiro::Bytes MakePaddedZip(std::size_t zeros, const std::vector<std::pair<std::string, Kiro::Bytes>>& entries,
                          const std::string& name = "padding.bin");

/// How far the process's resident memory has risen at its highest since this was made. Making one lowers the
/// kernel's high-water mark to what is resident now, so that no earlier peak, whether of this test or of one that ran
/// before it in the same process, can hide the growth. Throws when the mark cannot be lowered.
class PeakGrowth {
public:
    PeakGrowth();
    std::size_t Bytes() const;

private:
    std::size_t _start;
};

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
