/*
 * Checks the way from meshes to bone weights and voxel grids, along with the helpers on that way:
 * grid repairs, colour matching and subdivision. Expected values are worked out by hand or come
 * from a slow reference, as with the heat field. Work on grids comes as routines, which most tests
 * finish at once with Run; one test also spreads the same work over frames and expects an
 * identical grid. The tests on the engine fixture may create scene objects freely, while
 * subdivision needs no engine.
 */
#include "engine/core/random.h"
#include "engine/graphics/primitives.h"
#include "frame/errors.h"
#include "skinning/procedural_skinning.h"
#include "skinning/subdivider.h"
#include "skinning/voxels/grid_repairs.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX;
using namespace PLIX::AvatarBuilding;
using namespace PLIX::Building::Brickification;
using Skinning = Testing::EngineTest;
using Warmth = HeatField::Warmth;

/// The plainest form of the diffusion, to check the fast one against.
void Dissipate(const VoxelGrid& grid, std::vector<float>& field, const Vector3i& cell, float heat, float loss) {
    // The loss is taken on entering a cell, the seed included: 100 with a loss of 15 leaves 85
    // there, then 70, 55, 40, 25 and 10. The next value, -5, does not beat the initial 0 and ends
    // the walk. Going on only with more heat than the cell holds also stops the walk from
    // circling.
    if (!grid.ValidSpace(cell) || (heat -= loss) <= field[grid.IndexOf(cell)]) return;
    field[grid.IndexOf(cell)] = heat;
    ForEachCell(Vector3i(-1), Vector3i(2), [&](const Vector3i& step) {
        // Leaves out steps that change z and exactly one of x and y. So 1, 0, 1 is skipped, while
        // 0, 0, 1 and 1, 1, 1 are taken, which makes 18 neighbours. The zero step returns at once,
        // as its heat is lower than what the cell just got.
        const bool edgeOutOfPlane = step.z != 0 && (step.x == 0) != (step.y == 0);
        if (!edgeOutOfPlane) Dissipate(grid, field, cell + step, heat, loss);
    });
}

TEST_F(Skinning, HighHeatMatchesTheRecursiveWalk) {
    for (int round = 0; round < 10; ++round) {
        VoxelGrid grid({7, 6, 5});
        ForEachCell({}, grid.Size(), [&](const Vector3i& cell) { grid[cell] = Random::Value() < 0.35f ? 601 : -1; });
        std::vector<HeatField::Source> sources{{.loss = 60}, {.maxHeat = 100, .loss = 15}};
        for (int i = 0; i < 6; ++i)
            sources[i % 2].seeds.emplace_back(Random::Range(-1, 8), Random::Range(0, 6), Random::Range(0, 5));
        const HeatField field(grid, sources);

        for (std::size_t slot = 0; slot < sources.size(); ++slot) {
            std::vector<float> expected(grid.CellCount());
            for (const Vector3i& seed : sources[slot].seeds)
                Dissipate(grid, expected, seed, sources[slot].maxHeat, sources[slot].loss);
            ForEachCell({}, grid.Size(), [&](const Vector3i& cell) {
                // The reference knows no low heat, so a cell that is not High counts as 0 here,
                // even if the field holds some warmth for it.
                EXPECT_EQ(field.WarmthOf(cell) == Warmth::High ? field.HeatAt(cell)[slot] : 0,
                          expected[grid.IndexOf(cell)]);
            });
        }
    }
}

TEST_F(Skinning, LowHeatHalvesAlongARodAndNeverRunsOut) {
    VoxelGrid rod({300, 1, 1});
    // Cell 298 stays empty and cuts the last cell off from the source, which is why 299 must be
    // cold.
    for (int x = 0; x < 298; ++x) rod[{x, 0, 0}] = 601;
    rod[{299, 0, 0}] = 601;
    const HeatField::Source source{{{0, 0, 0}}};
    const HeatField field(rod, {&source, 1});
    // Heat falls by 5 a cell down to 250 - 49 * 5 = 5 and is halved from there on.
    for (const auto& [x, heat] : {std::pair(0, 250.0f), {49, 5}, {50, 2.5f}, {51, 1.25f}})
        EXPECT_EQ(field.HeatAt({x, 0, 0})[0], heat);
    EXPECT_EQ(field.WarmthOf({50, 0, 0}), Warmth::Low);
    // Plain halving would reach 0 long before this cell: 5 divided by 2 to the power of 248 is far
    // below the smallest float.
    EXPECT_GT(field.HeatAt({297, 0, 0})[0], 0);
    EXPECT_EQ(field.WarmthOf({299, 0, 0}), Warmth::Cold);
}

TEST_F(Skinning, BoxesAndHeatMergeAndBonesThenMoveTheMesh) {
    const auto rig = SceneObject::Create("Rig");
    const auto controller = rig->AddComponent<ProceduraSkinningController>();
    const auto renderer = SceneObject::Create("Bar", rig->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = Primitives::Cube();
    for (const float halfWidth : {0.8f, 0.6f}) {
        const auto box = SceneObject::Create("Bone")->AddComponent<BoneData>();
        box->masterT = rig->GetTransform();
        box->areaOfEffect = {{}, Vector3(halfWidth)};
        controller->bones.push_back(box);
    }
    controller->Skin();
    // A corner of the cube lies 0.5 from the centre, 0.3 inside the first box and 0.1 inside the
    // second, and the weights have the same ratio of 3 to 1.
    EXPECT_THAT(renderer->sharedMesh->BoneWeights()[0].weights,
                testing::Pointwise(testing::FloatNear(1e-5f), {0.75f, 0.25f, 0.0f, 0.0f}));

    rig->AddComponent<Voxelization>();
    const auto voxelizer = rig->AddComponent<VoxelizeMesh>();
    for (int i = 0; i < 2; ++i) {
        const auto marker = SceneObject::Create("Marker", SceneObject::Create("Heated")->GetTransform());
        marker->GetTransform().SetLocalScale(Vector3(0.1f));
        marker->AddComponent<MeshFilter>(Primitives::Cube());
        voxelizer->bones.emplace_back(marker->GetTransform());
        // The second source has no slot.
        if (const auto node = marker->AddComponent<HeatNode>(); i == 0) controller->heatNodes = {node};
    }
    controller->Skin();
    const BoneWeight merged = renderer->sharedMesh->BoneWeights()[0];
    // The heated bone follows the two boxes as index 2 and takes half the weight. The boxes share
    // the other half as before, 0.375 and 0.125, and the order is by falling weight.
    EXPECT_THAT(merged.bones, testing::ElementsAre(2, 0, 1, 0));
    EXPECT_THAT(merged.weights, testing::Pointwise(testing::FloatNear(1e-5f), {0.5f, 0.375f, 0.125f, 0.0f}));

    renderer->bones[2]->SetPosition({0, 2, 0});
    // A bone with weight 0.5 that rises by 2 lifts the vertex by 1.
    EXPECT_NEAR(renderer->SkinnedPositions()[0].y, renderer->sharedMesh->Positions()[0].y + 1, 1e-5f);

    controller->bones.clear();
    controller->heatNodes.clear();
    controller->Skin();
    EXPECT_TRUE(SceneObject::Find("0")) << "a vertex that nothing reaches is pointed out";
}

TEST_F(Skinning, ClosedSurfaceIsFilledAndAbsurdBoundsAreRefused) {
    const auto cube = Primitives::Cube();
    Voxelizer voxelizer(Bounds::FromSize({}, {0.21f, 0.41f, 0.21f}), 1);
    EXPECT_EQ(voxelizer.Voxels.Size(), Vector3i(9, 15, 9));
    const Vector3 cherry(229, 41, 58);
    voxelizer.ConvertMesh({&cherry, 1}, cube->Positions(), cube->Triangles(), Trs({}, {}, {0.21f, 0.41f, 0.21f}),
                          false);
    voxelizer.FillInterior().Run();
    ForEachCell({}, voxelizer.Voxels.Size(), [&](const Vector3i& cell) {
        // The inside takes the material of the surface, and cells outside hold -1 rather than 0.
        EXPECT_EQ(voxelizer.Voxels[cell], cell.x <= 5 && cell.y <= 10 && cell.z <= 5 ? 610 : -1) << ToString(cell);
    });

    // More cells of one material than a byte can count, and an id past any small table.
    ForEachCell({}, voxelizer.Voxels.Size(),
                [&](const Vector3i& cell) { voxelizer.Voxels[cell] = cell.y == 7 ? 5 : 90'000; });
    voxelizer.SmoothVoxels(3).Run();
    // The layer of material 5 is one cell thick and must give way to the material on both sides.
    EXPECT_EQ(voxelizer.Voxels[Vector3i(4, 7, 4)], 90'000);

    // The sizes stand for too many cells, a negative extent and a NaN. The last compares false
    // with everything, so a mere check against a maximum would let it through.
    for (const float size : {1e4f, -9.0f, std::nanf("")})
        EXPECT_THROW(Voxelizer({{}, Vector3(size)}, 1), ArgumentError);
}

TEST_F(Skinning, RunOverFramesGivesTheSameGrid) {
    const auto driver = Spawn<Voxelization>();
    driver->plateSubdivisionFactor = 0.25f;
    driver->minRegionSize = 30;
    driver->Owner().AddComponent<MeshFilter>(Primitives::Sphere(12));
    driver->Owner().AddComponent<MeshRenderer>();
    const VoxelizationSettings settings{"ball", -1, true, false, true, true, 1};
    driver->SyncVoxelize(settings, {});
    // This has to be a copy, because the second run works on the same driver.
    const VoxelGrid atOnce = driver->VoxelWorld()->Voxels;
    EXPECT_EQ(GetLowestVoxel(atOnce, 1, 1), 0) << "floored";

    std::string finished;
    driver->Start(driver->Voxelize(settings, [&](const auto&, const std::string& name) { finished = name; }));
    // Still empty after Start, which shows that the work really extends over later frames.
    EXPECT_EQ(finished, "");
    ASSERT_TRUE(StepUntil([&] { return finished == "ball"; }));
    EXPECT_EQ(driver->VoxelWorld()->Voxels, atOnce);
}

TEST_F(Skinning, SmallRegionsGoAndSingleGapsClose) {
    VoxelGrid grid({5, 2, 3});
    grid[{0, 0, 0}] = grid[{0, 0, 1}] = grid[{2, 0, 0}] = grid[{2, 0, 1}] = 7;
    grid[{3, 1, 1}] = 8;  // Touches the others only along an edge.
    // Cleaning comes first. The lone cell goes, while the two bars at height 0 stay, although each
    // has just two cells; the gap between them is then closed.
    FloatingBrickCleaner::RemoveFloatingBricks(grid, 4).Then(FillGaps(grid, 1)).Run();
    EXPECT_EQ(grid[Vector3i(3, 1, 1)], 0);
    EXPECT_EQ(grid[Vector3i(1, 0, 1)], 7);
    // A subset also matches an empty log, so this rejects other debug messages but does not demand
    // this one.
    EXPECT_THAT(Logged(LogLevel::Debug), testing::IsSubsetOf({"bridged 2 gaps"}));
}

TEST_F(Skinning, PaletteSearchesFindTheNearestColour) {
    // Id 102 has two colours, and the reddish sample must find it by the second.
    const ColorPalette palette({{103, Vector3(255)}, {102, {9, 9, 9}}, {101, {}}, {102, {255, 0, 0}}});
    for (const auto& [color, id] : {std::pair(Vector3(180), 103), {Vector3(250, 10, 10), 102}, {Vector3(), 101}}) {
        EXPECT_EQ(ColorConverter::GetClosestColorDistance(palette, color).material, id);
        EXPECT_EQ(ColorConverter::GetClosestColorLab(palette, color).material, id);
    }
}

TEST(Subdivision, SharesEdgesAlsoPastSixteenBitIndices) {
    // Levels 5 and 7 are raised to 6 and 8 segments. Level 512 needs 513 * 513 = 263169 vertices,
    // more than 16 bits can index.
    for (const auto& [level, segments] : {std::pair(1, 1), {2, 2}, {3, 3}, {5, 6}, {7, 8}, {512, 512}}) {
        const auto quad = Primitives::Quad();
        Subdivider::Subdivide(*quad, level);
        EXPECT_EQ(quad->VertexCount(), (segments + 1) * (segments + 1)) << level;
        EXPECT_EQ(std::ssize(quad->Triangles()), 6 * segments * segments) << level;
    }
}

}  // namespace
