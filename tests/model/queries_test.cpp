/*
 * Checks the read-only queries over bricks, bags and sub-builds, and the conversion of a pose to
 * text and back. The query tests assemble small object graphs by hand, so that an expectation can
 * name the very shared pointers that should come back and the order they come in. The pose test
 * runs on the engine fixture instead, because its components do their work in a frame and report
 * through the log.
 */
#include "model/drafts/model_draft.h"
#include "model/pose_probes.h"
#include "model/queries/brick_queries.h"
#include "model/queries/instruction_queries.h"
#include "support/engine_test.h"

namespace PLIX::ZoruvARO {
namespace {

using namespace QORLib;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using PoseProbes = Testing::EngineTest;

std::shared_ptr<Brick> NewBrick(int design, std::vector<SurfaceDescription> surfaces = {}) {
    const auto brick = std::make_shared<Brick>();
    brick->Design.Id = design;
    brick->Parts.emplace_back(std::make_shared<Part>())->Surfaces = std::move(surfaces);
    return brick;
}

// Puts the same step in both step lists, in call order, so that they agree whichever one a query
// reads.
std::shared_ptr<Step> AddStep(const SubBuildPtr& subBuild, const BrickList& bricks) {
    const auto step = std::make_shared<Step>(subBuild);
    for (const auto& brick : bricks) step->InBricks.push_back({brick});
    subBuild->Steps.push_back(step);
    subBuild->ChronologicalSteps.push_back(step);
    return step;
}

TEST(BrickQueries, TellLooksApart) {
    const SurfaceDescription shiny{1}, matte{2, SurfaceDescription::Shader::MattePlastic};
    // The second brick has the same two surfaces in swapped order, which counts as a different
    // look. The third repeats the first, so only two bricks remain.
    const BrickList bricks{NewBrick(3, {shiny, matte}), NewBrick(3, {matte, shiny}), NewBrick(3, {shiny, matte})};
    EXPECT_THAT(BrickExtensions::GetUniques(bricks), ElementsAre(bricks[0], bricks[1]));
    bricks[0]->Parts[0]->Decorations.push_back({.SurfaceName = "S", .Name = "44"});
    // Design, then each surface as id and shader, then the decoration as name and surface.
    EXPECT_EQ(BrickExtensions::UniqueEOPTag(*bricks[0]), "3_1:ShinyPlastic_2:MattePlastic_44:S");

    bricks[0]->Parts[0]->Variant = {11};
    EXPECT_EQ(BrickExtensions::GetBrickPartInstanceID(*bricks[0], *bricks[0]->Parts[0]), "11");
    // The part must belong to the brick passed with it; this one hangs on bricks[1].
    EXPECT_THROW(BrickExtensions::GetBrickPartInstanceID(*bricks[0], *bricks[1]->Parts[0]), std::runtime_error);
}

TEST(InstructionQueries, LooseBricksGoWithTheBagThatIsOpen) {
    using namespace BuildingInstructionExtensions;
    const BrickList bricks{NewBrick(0), NewBrick(1), NewBrick(2), NewBrick(3), NewBrick(4), NewBrick(5)};
    bricks[5]->Parts[0]->PartType = Part::Type::Sticker;
    const auto first = std::make_shared<Bag>(1, Elements{{bricks[1]}});
    const auto second = std::make_shared<Bag>(~0u, Elements{{bricks[3]}});
    // The bag under 20 is written ahead of the one under 10, yet the bags come back as first,
    // second.
    const BuildingInstruction instruction{{{20, second}, {10, first}}};
    const auto build = std::make_shared<SubBuild>();
    AddStep(build, bricks);

    // Bricks are taken in step order. Brick 0 precedes every bagged brick and still goes to the
    // first bag, 2 follows bagged brick 1, and 4 follows bagged brick 3. Brick 5 is a sticker and
    // is reported for neither bag.
    EXPECT_THAT(GetLooseBricksForBag(instruction, *build, first), ElementsAre(bricks[0], bricks[2]));
    EXPECT_THAT(GetLooseBricksForBag(instruction, *build, second), ElementsAre(bricks[4]));
    EXPECT_THAT(GetBagsForSubBuild(instruction, build), ElementsAre(first, second));
    // The id ~0u is what -1 becomes as an unsigned number.
    EXPECT_EQ(GetBagById(instruction, -1), second);
    EXPECT_THROW(GetBricksForBag(instruction, 1), std::runtime_error);
}

TEST(InstructionQueries, WalkNestedSubBuildsAndExplosions) {
    using namespace SubBuildExtensions;
    const BrickList bricks{NewBrick(0), NewBrick(1), NewBrick(2)};
    const auto top = std::make_shared<SubBuild>();
    const auto outer = AddStep(top, {bricks[0]});
    const auto wheel = outer->SubBuilds.emplace_back(std::make_shared<SubBuild>(outer, "Wheel", "w"));
    const auto inner = AddStep(wheel, {bricks[1]});
    // Brick 1 now occurs twice, in the wheel and here. GetBricks keeps the repeat, while the part
    // count and the draft's map hold three entries.
    outer->MultiBuilds.push_back({{bricks[2], bricks[1]}});
    const auto explode = outer->View.Explosions.emplace_back(std::make_shared<Explode>());
    explode->Explosions.emplace_back(std::make_shared<Explode>())
        ->ExplodedParts.emplace_back(std::make_shared<ExplodedPart>())
        ->Variant = {8};

    EXPECT_THAT(GetBricks(top), ElementsAre(bricks[0], bricks[1], bricks[2], bricks[1]));
    // The steps of a nested sub-build come before the step that holds it.
    EXPECT_THAT(GetSubBuildSteps(top), ElementsAre(inner, outer));
    EXPECT_EQ(GetParts(top).size(), 3u);
    EXPECT_EQ(StepExtensions::GetDepth(*inner), 1);
    EXPECT_EQ(GetSubBuildById(top, "root"), top);
    EXPECT_EQ(GetSubBuildById(top, "w"), wheel);
    EXPECT_EQ(GetSubBuildByName(top, "w"), nullptr);
    EXPECT_EQ(GetTopLevelSubBuild(*top, "Wheel"), wheel);
    // The variant sits two explosions deep on the step that holds the wheel, not on a step inside
    // it.
    EXPECT_THAT(GetVariantsInSteps(wheel), ElementsAre(Identifier{8}));
    EXPECT_FALSE(StepExtensions::HasArrows(*outer));
    EXPECT_EQ(SubBuildDraft(nullptr, top).BricksMap.size(), 3u);
}

TEST_F(PoseProbes, APoseSurvivesTheRoundTrip) {
    const auto object = SceneObject::Create("Hat");
    object->GetTransform().SetPosition({1, 2, 3});
    // The x coordinate changes sign on the way out and the argument is added to it: -1 + 5 = 4.
    // The 1 before it ends the rotation.
    EXPECT_THAT(object->AddComponent<KiroToBLDX>()->GetBoneTransformationString(5), EndsWith(", 1, 4, 2, 3"));

    // The quaternion is given with w first, while the log line prints w last.
    object->GetTransform().SetRotation({0.8f, 0.2f, 0.4f, -0.4f});
    object->AddComponent<BLDXToKiro>()->damatrix = object->AddComponent<KiroToBLDX>()->GetBoneTransformationString(0);
    // Drops what the setup logged, so that only the messages of the next frame are compared.
    log.clear();
    Step();
    EXPECT_THAT(Logged(LogLevel::Debug), ElementsAre(EndsWith("(1.000000, 2.000000, 3.000000)"),
                                                     EndsWith("(0.200000, 0.400000, -0.400000, 0.800000)")));
}

}  // namespace
}  // namespace PLIX::ZoruvARO
