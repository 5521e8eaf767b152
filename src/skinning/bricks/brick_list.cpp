/*
 * Merges lists of placed bricks by height and writes a list out as BLDX text. The text follows the
 * order of the list, so that order also decides the reference numbers.
 */
#include "skinning/bricks/brick_list.h"

#include <fmt/format.h>

#include <array>

#include "skinning/bricks/evolution_database.h"

namespace PLIX::Building::Brickification {

namespace {
/// The rotation matrix, mirrored in x and row by row, and then the mirrored position.
std::array<float, 12> TransformationOf(const VoxelizationBrick& brick) {
    // A quarter turn about y, the quaternion (0, 0.7071, 0, 0.7071), comes out as about 0,0,1,
    // 0,1,0, -1,0,0.
    const float x = -brick.rotation.x, y = brick.rotation.y, z = brick.rotation.z, w = brick.rotation.w;
    std::array numbers{1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     2 * (x * z + w * y),      //
                       2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (y * z - w * x),      //
                       2 * (x * z - w * y),     2 * (y * z + w * x),     1 - 2 * (x * x + y * y),  //
                       -brick.position.x,       brick.position.y,        brick.position.z};
    // Negating an x of 0 gives -0. Adding +0 turns that into +0 and leaves other values as they
    // are.
    for (float& number : numbers) number += 0.0f;  // No "-0".
    return numbers;
}
}  // namespace

// Without a match the stored size stays as it was. The result refers to the brick's own field, so
// it must not outlive the brick.
const Vector3i& VoxelizationBrick::GetSize() {
    if (const auto* shape = EvolutionDatabase::Instance().FindBrickWithRotation(designID, rotation))
        size = shape->Size();
    return size;
}

VoxelizationBrickList VoxelizationBrickList::Merge(const VoxelizationBrickList& first,
                                                   const VoxelizationBrickList& second) {
    VoxelizationBrickList merged;
    auto a = first.bricks.begin(), b = second.bricks.begin();
    while (a != first.bricks.end() || b != second.bricks.end()) {
        // PushBack adds at the front, so taking the lowest brick first leaves the highest in
        // front. Heights 0, 2 merged with 1, 2 give 2, 2, 1, 0, and of the two equal ones that
        // from `first` leads.
        const bool takeSecond = b != second.bricks.end() && (a == first.bricks.end() || a->position.y >= b->position.y);
        // Both choices are made before either iterator moves. `b` is read here only when
        // takeSecond holds, so it is never the end.
        const bool takeFirst = a != first.bricks.end() && (!takeSecond || a->position.y == b->position.y);
        if (takeSecond) merged.PushBack(*b++);
        if (takeFirst) merged.PushBack(*a++);
    }
    return merged;
}

std::string VoxelizationBrickList::ToBldx() const {
    std::string document = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<BLDX versionMajor="5" versionMinor="0" name="Untitled">
<Meta>
<Application name="VoxelBrickExporter" versionMajor="0" versionMinor="1"/>
</Meta>
<Bricks>
)";
    int index = 0;
    for (const VoxelizationBrick& brick : bricks) {
        // Brick, part and bone share one running number from 0. The format applies to each of the
        // twelve numbers, and seven significant digits print the float nearest 0.32 as 0.32.
        fmt::format_to(std::back_inserter(document), R"(<Brick refID="{0}"  designID="{1}">
<Part refID="{0}"  designID="{1}" materials="{2}">
<Bone refID="{0}" transformation="{3:.7G}">
</Bone>
</Part>
</Brick>
)",
                       index++, brick.designID, brick.material, fmt::join(TransformationOf(brick), ","));
    }
    return document + "</Bricks>\n</BLDX>\n";
}

}  // namespace PLIX::Building::Brickification
