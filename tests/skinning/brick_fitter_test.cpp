/*
 * Turns small voxel grids into brick lists and compares these with exact expectations, after
 * checking the table of shapes that the fitting draws on. The fitting tests fill a grid, hand it
 * with an empty list to GetEvolvingVolumeBricks, call Run and then read the list. The last two
 * tests need no fitting: one writes hand-made lists as text, the other puts an object on a
 * landscape grid.
 */
#include <set>

#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "skinning/bricks/evolution_database.h"
#include "skinning/bricks/voxel_to_brick.h"
#include "skinning/bricks/voxel_world_placer.h"
#include "skinning/voxels/voxelizer.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX;
using namespace PLIX::Building::Brickification;
using BrickFitter = Testing::EngineTest;

const EvolutionDatabase& Shapes() { return EvolutionDatabase::Instance(); }

// The solid cells start at 0, so the two spare cells on each axis lie on the high side. A size of
// 2, 3, 4 gives a grid of 4, 5, 6.
VoxelGrid Block(const Vector3i& size) {
    VoxelGrid grid(size + 2);
    ForEachCell({}, size, [&](const Vector3i& cell) { grid[cell] = 610; });
    return grid;
}

/// Returns the number of shapes on the longest way down.
int Explore(const EvolutionDBrick& shape, std::set<const EvolutionDBrick*>& seen, int& edges) {
    // Edges count on the first visit only, but the walk below goes on through shapes already seen,
    // because their depth still matters to another parent. It ends only if the table has no cycle.
    // A shape without evolutions returns 1.
    if (seen.insert(&shape).second) edges += int(shape.possibleEvolutions.size());
    int longest = 0;
    for (const EvolutionDBrick* next : shape.possibleEvolutions)
        longest = std::max(longest, Explore(*next, seen, edges));
    return longest + 1;
}

TEST_F(BrickFitter, EveryShapeOfTheTableCanBeReached) {
    using Sizes = std::array<int, 3>;
    for (const auto& [root, expected] : {std::pair(Shapes().mainNode, Sizes{98, 126, 15}),
                                         {Shapes().slopes, {15, 14, 3}},
                                         {Shapes().plates, {19, 26, 7}}}) {
        std::set<const EvolutionDBrick*> seen;
        int edges = 0;
        const int chain = Explore(*root, seen, edges);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ((Sizes{int(seen.size()), edges, chain}), expected);
    }
    // The three roots reach 98 + 15 + 19 = 132 shapes, so a shape added to the table changes this
    // number too.
    EXPECT_EQ(Shapes().allBricks.size(), 132u);
}

TEST_F(BrickFitter, BlockBecomesOneBrickUnderACover) {
    for (const Vector3i& size :
         {Vector3i(1), Vector3i(1, 3, 1), Vector3i(2, 1, 2), Vector3i(2, 3, 2), Vector3i(2, 3, 4)}) {
        VoxelGrid grid = Block(size);
        VoxelizationBrickList list;
        VoxelToBrick::GetEvolvingVolumeBricks(grid, list).Run();
        ASSERT_EQ(list.bricks.size(), 2u) << ToString(size);
        EXPECT_EQ(list.bricks[0].size, size);
        // The cover repeats the footprint at a height of one cell: 2, 3, 4 is covered by 2, 1, 4.
        EXPECT_EQ(list.bricks[1].size, Vector3i(size.x, 1, size.z));
        EXPECT_EQ(list.bricks[1].material, 610);
    }
}

TEST_F(BrickFitter, EverySolidCellGetsExactlyOneBrickOfItsMaterial) {
    Voxelizer voxelizer({{}, Vector3(0.5f)}, 1, 0.5f);
    const auto ball = Primitives::Sphere(24);
    std::vector<Vector3> colors;
    for (const Vector3& vertex : ball->Positions()) colors.emplace_back(vertex.x > 0 ? 230 : 30, 60, 60);
    voxelizer.ConvertMesh(colors, ball->Positions(), ball->Triangles(), {}, false);
    voxelizer.FillInterior().Run();

    // The fitter works on a copy, since the voxelizer's own grid is the reference for the
    // comparison at the end.
    VoxelGrid grid = voxelizer.Voxels, built(grid.Size());
    VoxelizationBrickList list;
    VoxelToBrick::GetEvolvingVolumeBricks(grid, list).Run();
    int slopes = 0;
    for (const VoxelizationBrick& brick : list.bricks) {
        const EvolutionDBrick& shape = *Shapes().FindBrickWithRotation(brick.designID, brick.rotation);
        // Goes back from a world position to the shape's origin cell. Rounding absorbs float
        // error, which truncation could turn into a neighbouring cell.
        const Vector3i origin(glm::round((brick.position - shape.displacement) / BrickCellSize));
        for (const Vector3i& cell : shape.GetArea(false)) {
            // The exchange returns what the cell held before, so anything but 0 means that an
            // earlier brick took it.
            EXPECT_EQ(std::exchange(built[origin + shape.start + cell], brick.material), 0) << "two bricks in one cell";
        }
        slopes += shape.special;
    }
    ForEachCell({}, grid.Size(), [&](const Vector3i& cell) {
        // Empty cells of the voxelizer can be negative while untouched cells of the built grid are
        // 0, hence the clamp.
        EXPECT_EQ(built[cell], std::max(voxelizer.Voxels[cell], 0)) << ToString(cell);
    });
    // Without this the test would also pass if no special shape had been used.
    EXPECT_GT(slopes, 0);
}

TEST_F(BrickFitter, BagIsUsedLargestFirstUntilItIsEmpty) {
    const int single = Shapes().mainNode->id, pair = Shapes().mainNode->possibleEvolutions[0]->id;
    BrickBag bag;
    bag.AddBricks(single, 610, 2);
    bag.AddBricks(pair, 610, 1);
    // No brick of material 0 was added, so this must leave the two singles in 610 for the fit.
    bag.RemoveBricks(single, 0, 3);
    VoxelGrid grid = Block({1, 1, 6});
    VoxelizationBrickList list;
    VoxelToBrick::GetEvolvingVolumeBricks(grid, list, &bag).Run();
    EXPECT_THAT(list.bricks,
                testing::ElementsAre(testing::Field(&VoxelizationBrick::designID, pair), testing::_, testing::_));
    EXPECT_EQ(bag.Quantity(single, 610), 0u);
}

TEST_F(BrickFitter, ListIsWrittenMirroredAndMergedFromTheTopDown) {
    const VoxelizationBrickList low{{{.position = {1.6f, 0.32f, 0.8f}, .material = 610, .designID = 7}}};
    const VoxelizationBrickList high{{{.rotation = {0.7071068f, 0, 0.7071068f, 0}, .position = {0, 1, 0}}}};
    EXPECT_EQ(low.ToBldx(), R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<BLDX versionMajor="5" versionMinor="0" name="Untitled">
<Meta>
<Application name="VoxelBrickExporter" versionMajor="0" versionMinor="1"/>
</Meta>
<Bricks>
<Brick refID="0"  designID="7">
<Part refID="0"  designID="7" materials="610">
<Bone refID="0" transformation="1,0,0,0,1,0,0,0,1,-1.6,0.32,0.8">
</Bone>
</Part>
</Brick>
</Bricks>
</BLDX>
)");
    // The brick with the higher y is passed second but must be written first, as refID 0. Its
    // quarter turn about y leaves a rounding residue near 1e-7 where an exact 0 would stand, so a
    // pattern is matched.
    EXPECT_THAT(VoxelizationBrickList::Merge(low, high).ToBldx(),
                testing::ContainsRegex(R"(<Bone refID="0" transformation="-?[0-9.]+E-0[78],0,1,0,1,0,-1,0,)"));
}

TEST_F(BrickFitter, ObjectRestsOnTheLandscapeAndIsProppedUp) {
    const auto hut = SceneObject::Create("Hut");
    hut->AddComponent<MeshFilter>(std::make_shared<Mesh>())
        ->sharedMesh->SetPositions({{-0.4f, 0, -0.4f}, {1.2f, 0.96f, 1.2f}});
    VoxelGrid flat({4, 10, 4});
    EXPECT_EQ(VoxelWorldPlacer::PrepareForPlacement(flat, 5, *hut, {1, 1}, 1), Vector3i(1, 0, 1));

    VoxelGrid hill({4, 14, 4});
    hill[{3, 8, 3}] = 610;
    EXPECT_EQ(VoxelWorldPlacer::FindHighestPoint(hill), Vector3i(3, 8, 3));
    // The peak in column 3, 3 also lifts a hut placed at 2, 2: 8 + 1 = 9.
    EXPECT_EQ(VoxelWorldPlacer::PrepareForPlacement(hill, 5, *hut, {2, 2}, 1), Vector3i(2, 9, 2));
    // The prop has a limited depth: the cell at height 3 gets the material passed in, the one at 2
    // stays empty.
    EXPECT_EQ(hill[Vector3i(2, 3, 2)], 5);
    EXPECT_EQ(hill[Vector3i(2, 2, 2)], 0);
    hill[{3, 10, 3}] = 610;
    EXPECT_EQ(VoxelWorldPlacer::PrepareForPlacement(hill, 5, *hut, {3, 3}, 1), VoxelWorldPlacer::NoPlace);
}

}  // namespace
