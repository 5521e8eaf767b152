/*
 * Loads and builds small hand-written documents and checks what the draft, the scene and the
 * tracker make of them. One Workbench fixture goes under three names, which groups the tests into
 * loading, building and unloading. A typical test registers bundles with Design, then passes brick
 * text to Load for a draft or to Build for a model.
 */
#include "model/workbench.h"

namespace PLIX::ZoruvARO {
namespace {

using SceneObjectExtensions::PLIXDestroy;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::IsNear;
using BuildingModels = Workbench;
using Drafts = Workbench;
using Tracker = Workbench;

// Five bricks give four entities, since bricks 0 and 3 differ in colour alone and share a draft. A
// brief, as on brick 2, or a variant, as on brick 4, asks for other bundles and so for another
// draft.
TEST_F(Drafts, BricksShareADraftOnlyWhenTheyNeedTheSameBundles) {
    for (const int id : {7, 75, 5}) Design(id);
    const auto draft = Load(Plain(7, Red) + Plain(75, Red) + Brick(7, Part(7, ""), 5) + Plain(7, Yellow) +
                            Brick(7, Part(7, "variantID='5;A'")));
    ASSERT_TRUE(draft->IsComplete());
    EXPECT_EQ(draft->GetDataEntities()->size(), 4u);
    EXPECT_EQ(draft->BricksMap.at(0).draft, draft->BricksMap.at(3).draft);
    EXPECT_THAT(*draft->BricksMap.at(4).draft->GetDataEntities(),
                ElementsAre(shelf->designs["5"], shelf->designs["7"]));
    EXPECT_FALSE(BrickStore::GetBrickDraft("7"));
}

TEST_F(Drafts, AnUnusableDocumentFailsWithItsCode) {
    const std::pair<const char*, ModelErrorLoadCode> documents[] = {
        {"<BLDX versionMajor='4'/>", ModelErrorLoadCode::Unsupported},
        {"<BLDX", ModelErrorLoadCode::Unknown},
        {"<BLDX versionMajor='6'><Bricks><Brick refID='1'/></Bricks></BLDX>", ModelErrorLoadCode::Unknown},
    };
    for (const auto& [document, code] : documents) {
        const auto draft = std::make_shared<ModelDraft>(shelf, document, true);
        RequestOperator::Instance().ScheduleSingle(draft, {}, 1);
        Step();
        EXPECT_EQ(draft->Status, EntityStatus::FailedData | EntityStatus::Partial) << document;
        EXPECT_EQ(draft->ErrorCode, code) << document;
    }
    EXPECT_THAT(Warnings(), HasSubstr("BLDX version is not supported!"));
}

// The model is mirrored in x on its way into the scene: 1,2,3 becomes -1,2,3 and 5,0,0 becomes
// -5,0,0. The root takes the pose of the first brick, yet the second has to keep its own place and
// direction in the world.
TEST_F(BuildingModels, PlacesBricksMirroredUnderARootAtTheFirst) {
    Design(1);
    Design(2).PartMetaData = {.ElementLength = "4"};
    const std::string sticker = Brick(9, Part(9, "partType='Sticker' decoration='7_1:Top'"));
    const auto [root, code] = Build(Plain(1, Red, "position='1,2,3' rotation='0,0.7071068,0,0.7071068'") + sticker +
                                    Plain(2, Red, "position='5,0,0'"));
    ASSERT_EQ(code, ModelErrorLoadCode::None);
    EXPECT_THAT(Warnings(), HasSubstr("Could not locate brick draft '9'"));

    const Transform& model = root->GetTransform();
    EXPECT_THAT(model.Position(), IsNear({-1, 2, 3}));
    // The quaternion is a quarter turn about y, which takes forward to +x; mirrored, that becomes
    // -x.
    EXPECT_THAT(model.Forward(), IsNear(-Axis::Right));
    EXPECT_THAT(model.Find("1-0/1/1/Shell")->Position(), IsNear({-1, 2, 3}));
    EXPECT_THAT(model.Find("2-1/2/2/Bones/Bone_0")->Position(), IsNear({-5, 0, 0}));

    const auto second = model.Find("2-1")->Owner().GetComponent<SceneBrick>();
    EXPECT_THAT(second->GetTransform().Forward(), IsNear(Axis::Forward));
    EXPECT_THAT(second->GetBrickBounds().Max(), IsNear({-4.5f, 0.5f, 0.5f}));
    EXPECT_EQ(second->SizeIndicator, "4");
    EXPECT_EQ(ModelGenerator::SceneMap().at(second->Brick), Ref(&second->Owner()));

    PLIXDestroy(root, true, true);
    Step();
    EXPECT_TRUE(ModelGenerator::SceneMap().empty());
}

TEST_F(BuildingModels, AFailedBuildLeavesNothingBehind) {
    Design(1, {"Shell", "DecorationSurfaces/Front"});
    const auto faulty = [&] { return Part(1, "materials='610:0' decoration='moon:Front'"); };
    // One sound part beside the faulty one makes the model inconsistent, and it is still handed
    // over. With the faulty part alone there is no root at all.
    const std::pair<std::string, ModelErrorLoadCode> cases[] = {
        {Brick(1, Part(1, "materials='610:0'") + faulty(), 40), ModelErrorLoadCode::InconsistentData},
        {Brick(1, faulty(), 40), ModelErrorLoadCode::Unknown},
        {Brick(1, Part(1, "materials='610:0'", {})), ModelErrorLoadCode::Unknown},
        {Brick(1, Part(1, "materials='610:0' partType='Flex'")), ModelErrorLoadCode::Unknown},
    };
    for (const auto& [brick, expected] : cases) {
        const auto draft = Load(Plain(1, Red) + brick);
        // Counted after loading, so that only what the build itself creates can make a difference.
        const int objects = LiveCount(LiveKind::Object);
        const auto [root, code] = ModelGenerator::BuildModel(draft, false, "Model", true);
        EXPECT_EQ(code, expected) << brick;
        EXPECT_EQ(bool(root), code == ModelErrorLoadCode::InconsistentData) << brick;
        Destroy(root);
        Step();
        EXPECT_EQ(LiveCount(LiveKind::Object), objects) << brick;
        EXPECT_EQ(References("610_ShinyPlastic"), 0) << brick;
        EXPECT_FALSE(CompoundEntityTracker::Instance().Remove(draft));
    }
}

TEST_F(Tracker, UnloadsABundleWithTheLastModelThatUsesIt) {
    const BrickGeometryAsset& common = Design(1);
    const BrickGeometryAsset& own = Design(2);
    const auto first = Build(Plain(1, Red) + Plain(2, Yellow)).root;
    const auto second = Build(Plain(1, Red)).root;
    const auto draft = first->GetComponent<CompoundEntityInstance>()->Draft;
    EXPECT_EQ(References("610_ShinyPlastic"), 2);

    // The materials are released by hand and the model is then destroyed twice, yet the count
    // falls just from 2 to 1. Releasing must take effect once per model, or the second model would
    // lose a material it still wears.
    first->GetComponent<CompoundEntityInstance>()->ReleaseMaterials(false);
    PLIXDestroy(first, true, true);
    PLIXDestroy(first, true, true);
    // Checked before any Step, so unloading has to happen within the call. The shared bundle
    // stays, since the second model still needs it.
    EXPECT_TRUE(common.IsComplete() && own.IsInit() && draft->IsInit());
    EXPECT_EQ(References("610_ShinyPlastic"), 1);
    EXPECT_FALSE(AssetCache::GetResource<Material>("615_ShinyPlastic"));

    second->SetActive(false);
    PLIXDestroy(second, true, true);
    Step();
    EXPECT_TRUE(common.IsInit());
    EXPECT_EQ(References("610_ShinyPlastic"), 0);
    EXPECT_FALSE(first || second);
    EXPECT_EQ(Warnings(), "");
}

TEST_F(Tracker, ClearUnloadsEverythingThatIsListed) {
    std::vector<Ref<SceneObject>> roots;
    for (const int id : {1, 2, 3}) {
        Design(id);
        roots.push_back(Build(Plain(id, Red)).root);
    }
    CompoundEntityTracker::Instance().Clear();
    for (const auto& [id, bundle] : shelf->designs) EXPECT_TRUE(bundle->IsInit()) << id;

    // Neither Clear nor a plain destroy gives the materials back: three red bricks still count as
    // three references.
    DestroyNow(roots[0]);
    EXPECT_THAT(Warnings(), HasSubstr("Use SceneObject.PLIXDestroy() instead"));
    EXPECT_EQ(References("610_ShinyPlastic"), 3);
}

TEST_F(Tracker, ADraftThatWasGivenItsModelLoadsAgainAfterUnloading) {
    BrickGeometryAsset& bundle = Design(1);
    const auto draft = Load(Plain(1, Red));
    CompoundEntityTracker::Instance().UnloadCompoundEntity(draft, true);
    // Unloading put the bundle back to its initial state; marking it complete by hand lets the
    // draft finish again.
    bundle.Status = EntityStatus::Complete;
    RequestOperator::Instance().ScheduleSingle(draft, {}, 1);
    ASSERT_TRUE(StepUntil([&] { return !draft->IsDownloading(); }));
    EXPECT_TRUE(draft->IsComplete());
    // One brick, not two: the second load must not add to the entries of the first.
    EXPECT_EQ(draft->BricksMap.size(), 1u);
}

}  // namespace
}  // namespace PLIX::ZoruvARO
