/*
 * Builds bricks through the Workbench fixture and checks what their scene objects show: layers,
 * materials, bent bones, variant geometry and bounds. A test registers its designs first, since
 * loading a brick looks them up, then changes the brick and reads the renderers or transforms
 * back. The x axis is mirrored between the document and the scene, so a bone written at x = 2 is
 * expected at -2.
 */
#include "model/workbench.h"

namespace PLIX::ZoruvARO {
namespace {

using ::testing::ElementsAre;
using Testing::IsNear;
using SceneBricks = Workbench;

TEST_F(SceneBricks, VisibilityPicksTheLayers) {
    Design(1);
    // One opaque and one transparent part, so that both layers of each visibility can be seen.
    const auto brick = BuildBrick(Brick(1, Part(1, "materials='610:0'") + Part(1, "materials='660:0'")));
    const auto layers = [&] {
        return std::pair(brick->Renderers[0]->Owner().layer, brick->Renderers[1]->Owner().layer);
    };
    using Layers = std::pair<int, int>;

    brick->SetVisibility(SceneBrickVisibility::Ghosted, false);
    EXPECT_EQ(layers(), Layers(LayerTable::GHOST_LAYER, LayerTable::GHOST_TRANSPARENT_LAYER));
    brick->SetLayers(LayerTable::DEFAULT_LAYER, LayerTable::DEFAULT_LAYER);
    // The brick is ghosted already, so this call changes nothing and the layers set by hand stay.
    // Only a different visibility picks layers again.
    brick->SetVisibility(SceneBrickVisibility::Ghosted, false);
    EXPECT_EQ(layers(), Layers(0, 0));
    brick->SetVisibility(SceneBrickVisibility::Visible, false);
    EXPECT_EQ(layers(), Layers(LayerTable::OPAQUE_LAYER, LayerTable::TRANSPARENT_LAYER));
}

TEST_F(SceneBricks, SelectingTwiceStillRestoresTheSharedMaterial) {
    Design(1);
    const auto brick = BuildBrick(Plain(1, Red));
    const auto plastic = Surface(brick, "Shell")->SharedMaterial();
    brick->ToggleSelectionStencil(true);
    EXPECT_EQ(Wears(brick, "Shell"), "610_ShinyPlastic_stencil");
    // The mark arrives while the stencil is still on. It replaces the stencil material instead of
    // stacking on it, and the strength is in the name in thousandths: 0.25 gives 250.
    brick->ToggleSelectionMark(true, 0.25f);
    EXPECT_EQ(Wears(brick, "Shell"), "610_ShinyPlastic_mark_250");
    EXPECT_EQ(Surface(brick, "Shell")->SharedMaterial()->GetFloat("_Mark"), 0.25f);
    brick->ToggleSelectionMark(false, 0);
    // The same object has to come back, not an equal copy, and its own _Mark must still be 0,
    // since the strength belongs on the marked material alone.
    EXPECT_EQ(Surface(brick, "Shell")->SharedMaterial(), plastic);
    EXPECT_EQ(plastic->GetFloat("_Mark"), 0);
}

TEST_F(SceneBricks, AFlexPartBendsItsSkeletonAndKeepsAStraightTwin) {
    // Bones are matched to the skeleton depth first: A, B, C, then D. The part has four bones, so
    // Spare is left without one. C takes the third, written at 2,1,0, and D the fourth.
    Design(1, {"Shell", "Rig/Skeleton/A/B/C", "Rig/Skeleton/A/D/Spare"});
    const auto brick = BuildBrick(Brick(1, Part(1, "materials='610:0' partType='Flex'",
                                                {"position='1,0,0'", "position='1,1,0'", "position='2,1,0'", ""})));
    ScenePart& part = *brick->Parts.at(0);
    EXPECT_THAT(part.GetTransform().Find("1/Rig/Skeleton/A/B/C")->Position(), IsNear({-2, 1, 0}));
    EXPECT_EQ(part.StandardGeometry->Bones.at(part.PartRef->Bones[3].get())->Name(), "D");
    EXPECT_EQ(part.DefaultGeometry->Name(), "1-d");
    // One Shell in the bent geometry and one in its straight twin.
    EXPECT_EQ(part.Renderers.size(), 2u);

    const auto shown = [&] { return part.Owner().GetComponentsInChildren<ScenePartGeometry>(); };
    EXPECT_THAT(shown(), ElementsAre(part.StandardGeometry));
    // Showing the straight twin moves the part to its origin. The offset set here must return when
    // the bent geometry does.
    part.GetTransform().SetLocalPosition({0, 7, 0});
    brick->ToggleDefaultGeometries(true);
    EXPECT_THAT(shown(), ElementsAre(part.DefaultGeometry));
    EXPECT_THAT(part.GetTransform().LocalPosition(), IsNear({}));
    brick->ToggleDefaultGeometries(false);
    EXPECT_THAT(shown(), ElementsAre(part.StandardGeometry));
    EXPECT_THAT(part.GetTransform().LocalPosition(), IsNear({0, 7, 0}));
}

TEST_F(SceneBricks, AnExplosionSwitchesToItsVariant) {
    for (const int id : {1, 2}) Design(id);
    const auto brick = BuildBrick(Brick(1, Part(1, "materials='610:0' variantID='2;A'", {"position='3,0,0'"})));
    ScenePart& part = *brick->Parts.at(0);
    const auto opened = std::make_shared<QORLib::Explode>(), moulded = std::make_shared<QORLib::Explode>();
    part.AddVariantGeometry(*brick->Draft, *brick->Draft, opened, "2");
    part.AddVariantGeometry(*brick->Draft, *brick->Draft, moulded, "1");

    // The order matters. An explosion the part has not been given keeps the geometry in use, which
    // shows only because the opened one went before it. Null returns to the geometry the part
    // started with.
    const std::pair<std::shared_ptr<QORLib::Explode>, const char*> steps[] = {
        {opened, "1-v2"}, {std::make_shared<QORLib::Explode>(), "1-v2"}, {moulded, "1-d"}, {nullptr, "2"}};
    for (const auto& [explode, name] : steps) {
        part.UseVariantGeometry(explode);
        EXPECT_THAT(part.Owner().GetComponentsInChildren<ScenePartGeometry>(), ElementsAre(part.CurrentGeometry));
        EXPECT_EQ(part.CurrentGeometry->Name(), name);
        EXPECT_THAT(part.CurrentGeometry->GetTransform().Position(), IsNear({-3, 0, 0}));
    }
}

TEST_F(SceneBricks, TheMeshesOfARigCanBeDressedAgainAndAgain) {
    const auto rig = SceneObject::Create("Rig");
    rig->GetTransform().SetPosition({4, 0, 0});
    Instantiate(*Design(1, {"Shell", "Knobs/Knob_0"}).FbxGeometry, rig->GetTransform());

    // Clear comes twice, so the last pass shows that nothing from the opaque pass is left on the
    // meshes they share.
    for (const int color : {Clear, Red, Clear}) {
        const auto draft = Load(Plain(1, color));
        const auto [modelBrick, brickDraft] = draft->BricksMap.at(0);
        const auto brick = rig->AddComponent<SceneBrick>();
        brick->QuickSetup(brickDraft, modelBrick);
        brick->ConstructWithExistingParts({{modelBrick->Parts[0], rig}});
        const std::string name = fmt::format("{}_ShinyPlastic", color);
        EXPECT_EQ(Wears(brick, "Shell"), name);
        EXPECT_EQ(brick->Renderers.size(), 2u);
        EXPECT_EQ(brick->TransparentRenderers.size(), color == Clear ? 2u : 0u);
        // The rig stands at x = 4 and the knob at height 1. The centre has to be the same in each
        // pass, although the meshes are reused.
        EXPECT_THAT(Surface(brick, "Knobs")->WorldBounds().center, IsNear({4, 1, 0}));

        CompoundEntityTracker::Instance().Rebind(draft, *rig, false)->Detach();
        DestroyNow(brick->Parts[0]);
        DestroyNow(brick);
        // The count must be back at 0 before the next pass takes materials for the same meshes.
        EXPECT_EQ(References(name), 0);
    }
    EXPECT_EQ(Warnings(), "");
}

TEST_F(SceneBricks, AreCountedMeasuredAndCombined) {
    Design(1);
    const auto root =
        Build(Plain(1, Red) + Plain(1, Yellow, "position='2,0,0'") + Plain(1, Red, "position='0,3,0'")).root;
    const auto bricks = root->GetComponentsInChildren<SceneBrick>();
    // Two red bricks share one entry, and the later of them represents it.
    EXPECT_EQ(SceneBrick::CountUniqueBricks(bricks).at("1_610:ShinyPlastic"), std::pair(bricks[2], 2));
    // Unit cubes with centres at x 0 and -2 and at y 0 and 3 span 2 + 1 by 3 + 1 by 1.
    EXPECT_THAT(BoundsUtils::GetBounds(bricks, BoundsUtils::BoundType::Vertex).Size(), IsNear({3, 4, 1}));

    bricks[1]->Renderers[0]->Owner().AddComponent<MeshVertices>()->Init();
    // Only the brick that was given MeshVertices is measured. Its place at (-2, 0, 0), seen from
    // the brick at (0, 3, 0), is (-2, -3, 0).
    EXPECT_THAT(SceneBrick::GetBounds(bricks, bricks[2]->GetTransform(), {}).center, IsNear({-2, -3, 0}));

    bricks[0]->AddPartsFromBrick(*bricks[1]);
    bricks[0]->CalculateBounds(true);
    // Moves the brick's own position, not its centre. The parts at x 0 and -2 keep their centre at
    // -1, and the bounds follow without a new calculation.
    bricks[0]->TranslateTo({0, 0, 5});
    EXPECT_THAT(bricks[0]->GetBrickBounds().center, IsNear({-1, 0, 5}));
    // Its only part has gone to the first brick, so there is nothing left to measure.
    EXPECT_FALSE(bricks[1]->CalculateBounds(true));
}

}  // namespace
}  // namespace PLIX::ZoruvARO
