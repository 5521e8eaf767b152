/*
 * Schedules entities with the request operator against a test server whose answers can be stalled,
 * broken or restored by path, and checks what starts, what waits and what each listener is told.
 * The work advances as Step, StepUntil or Settle run frames, so an expectation holds for the frame
 * reached so far. Draft adds entities of two phases, a recipe and then data; in a status that
 * ended early, Init marks the first phase and Partial the second.
 */
#include "assets/download_test.h"
#include "assets/entities/compound_entity.h"
#include "engine/scene/scenes.h"

namespace PLIX::ZoruvARO {
namespace {

using enum EntityStatus;
using testing::ElementsAre;
using RequestOperatorTest = DownloadTest;

// A compound entity whose lists are fixed beforehand. Data of nullopt stands for an entity that
// cannot name its data, which fails, while an empty list is merely nothing to load.
struct Draft : CompoundEntity {
    Draft(EntityList recipeEntities, std::optional<EntityList> content)
        : CompoundEntity(nullptr, true), recipe(std::move(recipeEntities)), data(std::move(content)) {}

    float Progress() const override { return RequestOperator::GetNormalizedEntityProgress(dataEntities); }
    void PopulateBaseEntities() override { baseEntities = recipe; }
    void PopulateDataEntities() override { dataEntities = data; }
    // Counts before it throws, so recipesRead includes the attempts that fail.
    void ReadRecipe() override {
        ++recipesRead;
        if (unreadable) throw std::runtime_error("unreadable");
    }

    EntityList recipe;
    std::optional<EntityList> data;
    int recipesRead = 0;
    bool unreadable = false;
};

std::shared_ptr<Draft> MakeDraft(EntityList recipe, std::optional<EntityList> data) {
    return std::make_shared<Draft>(std::move(recipe), std::move(data));
}

TEST_F(RequestOperatorTest, RunsSixAtOnceAndHoldsBackLaterTiers) {
    // Each path here contains "/", so every request hangs until Recover and the numbers in flight
    // stay still enough to compare.
    server.Fail("/", "stall");
    EntityList background;
    for (int i = 0; i < 10; ++i) background.push_back(Json("/" + std::to_string(i)));
    const EntityPtr urgent = Json("/urgent");
    Statuses batch, promoted;
    Requests().ScheduleMany(background, nullptr, 2, [&](EntityStatus status) { batch.push_back(status); }, false);
    Requests().ScheduleSingle(urgent, nullptr, 1);
    Step(3);
    EXPECT_EQ(WebRequest::InFlight(), 1);

    // The entity already waits in tier 2 with its batch. Scheduling it again in tier 1 moves it
    // up, and both the batch and this listener must still hear of its end.
    Requests().ScheduleSingle(background.back(), Into(promoted), 1);
    Step();
    EXPECT_EQ(WebRequest::InFlight(), 2);

    // This empties tier 1, which had held back tier 2. Of the ten entities then in tier 2 only
    // some may start, as the total stops at 6.
    Requests().SetPriority(urgent, 3);
    Requests().SetPriority(background.back(), 2);
    Step(3);
    EXPECT_EQ(WebRequest::InFlight(), 6);

    server.Recover();
    Settle();
    EXPECT_THAT(batch, ElementsAre(Complete));
    EXPECT_THAT(promoted, ElementsAre(Complete));
    // Ten from the batch and the urgent one: the entity scheduled twice was fetched once.
    EXPECT_EQ(server.Requests().size(), 11u);
    EXPECT_THROW(Requests().ScheduleSingle(Json("/x"), nullptr, 4), std::out_of_range);
}

TEST_F(RequestOperatorTest, AnAssetThatEndsHandsItsPlaceOnInTheSameFrame) {
    // A chain of downloads from the disk cache moves one place a frame, not one every other frame.
    EntityList assets;
    // One more than the six that run at once, so the last has to wait for a place.
    for (int i = 0; i < 7; ++i) assets.push_back(Json("/" + std::to_string(i)));
    Requests().ScheduleMany(assets, nullptr, 1, nullptr, false);
    Step();
    EXPECT_EQ(assets.back()->Status, Scheduled);
    // Stops at the first frame in which one has completed; the seventh must have left Scheduled by
    // the end of that same frame.
    ASSERT_TRUE(StepUntil([&] { return std::ranges::any_of(assets, &Entity::IsComplete); }));
    EXPECT_NE(assets.back()->Status, Scheduled);
    Settle();
}

TEST_F(RequestOperatorTest, ABatchReportsOnceWithItsFirstRealFailure) {
    server.Fail("broken", "500");
    server.Fail("slow", "stall");
    const auto run = [&](std::optional<EntityList> entities) {
        Statuses reported;
        // The last argument makes a failure cancel the rest of the batch, as the stalled entity
        // below shows.
        Requests().ScheduleMany(entities, nullptr, 1, [&](EntityStatus status) { reported.push_back(status); }, true);
        Settle();
        return reported;
    };
    const EntityPtr optional = Json("/broken"), twice = Json("/fine"), slow = Json("/slow");
    optional->Optional = true;

    EXPECT_THAT(run(std::nullopt), ElementsAre(FailedData));
    EXPECT_THAT(run(EntityList{}), ElementsAre(Complete));
    // Neither the failure of an optional entity, nor a null, nor the same entity listed twice
    // keeps a batch from completing.
    EXPECT_THAT(run(EntityList{optional, nullptr, twice, twice}), ElementsAre(Complete));
    // The cancellations that follow the failure must not replace its status or bring a second
    // report.
    EXPECT_THAT(run(EntityList{slow, Json("/broken"), MakeDraft({Json("/slow")}, {})}), ElementsAre(FailedNetwork));
    EXPECT_EQ(slow->Status, Cancelled);
}

TEST_F(RequestOperatorTest, StoppingTiersCancelsWhatWaitsAndWhatRunsThereOnly) {
    server.Fail("slow", "stall");
    const auto running = MakeDraft({}, EntityList{Json("/slow")}), waiting = MakeDraft({}, EntityList{});
    Statuses stopped, spared;
    Requests().ScheduleSingle(running, Into(stopped), 1);
    // Enough frames to bring the first draft into its data phase, hence Partial in what its
    // listener hears.
    Step(3);
    Requests().ScheduleSingle(waiting, Into(stopped), 2);
    Requests().ScheduleSingle(Json("/fine"), Into(spared), 3);

    // Tier 9 does not exist, and naming it must do no harm.
    Requests().StopDownloads({1, 2, 9});
    EXPECT_THAT(stopped, ElementsAre(Cancelled | Partial, Cancelled));
    EXPECT_EQ(waiting->Status, Cancelled | Init);
    Settle();
    EXPECT_THAT(spared, ElementsAre(Complete));
}

TEST_F(RequestOperatorTest, AnAssetCancelledAndScheduledAgainAtOnceCompletesOnce) {
    const EntityPtr asset = Json("/a");
    Statuses first, second;
    // Schedules the entity again from within the callback that reports its cancellation, while the
    // operator is still ending the first run.
    const auto retry = [&](EntityStatus, const EntityPtr& entity) {
        Requests().ScheduleSingle(entity, Into(second), 1);
    };
    Requests().ScheduleSingle(asset, Combine(Into(first), retry), 1);
    Step();
    Requests().StopSingleAsset(asset);
    Settle();
    // Further frames, in which a leftover of the cancelled run would show as a second report.
    Step(5);
    EXPECT_THAT(first, ElementsAre(Cancelled));
    EXPECT_THAT(second, ElementsAre(Complete));
    EXPECT_THAT(Logged(LogLevel::Info), testing::IsEmpty());
}

TEST_F(RequestOperatorTest, AnEntityCancelledByAnEarlierOneOfTheSameFrameNeverStarts) {
    // Fails in the very frame in which it starts, when the next entity is already due to start as
    // well.
    const auto invalid = std::make_shared<XmlAsset>(AssetArgs{}, std::nullopt);
    const auto next = Json("/never");
    Requests().ScheduleMany(EntityList{invalid, next}, nullptr, 1, nullptr, true);
    Step();
    EXPECT_EQ(next->Status, Cancelled);
    EXPECT_FALSE(next->WebRequest);
}

TEST_F(RequestOperatorTest, UnloadingOrLosingTheSceneInMidDownloadBlocksNothing) {
    server.Fail("slow", "stall");
    const EntityPtr unloaded = Json("/slow"), stranded = Json("/slow");
    Statuses reported;
    Requests().ScheduleMany(EntityList{unloaded, stranded}, Into(reported), 1, nullptr, false);
    Step();
    // The batch's listener hears of an unloaded entity as a cancelled one.
    unloaded->UnloadResources();
    Step();
    EXPECT_THAT(reported, ElementsAre(Cancelled));

    Scenes::Register("Empty", [] {});
    Scenes::Load("Empty");
    Step();
    server.Recover();
    // The scene change dropped the download without a report. The entity must still load anew, and
    // the count below shows that its old listener stays silent.
    EXPECT_EQ(Load(stranded), Complete);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(RequestOperatorTest, ACallbackThatThrowsCostsTheOtherListenersNothing) {
    const EntityPtr asset = Json("/a");
    // Load adds a second listener to the same asset, which must be called although this one
    // throws.
    Requests().ScheduleSingle(asset, [](EntityStatus, const EntityPtr&) { throw std::runtime_error("oops"); }, 1);
    EXPECT_EQ(Load(asset), Complete);
    EXPECT_EQ(TakeEngineErrors().size(), 1u);
}

TEST_F(RequestOperatorTest, ALockedIdPutsOffCompletionAndProgressSkipsUnfinishedOptionals) {
    const auto asset = Json("/a");
    asset->Args.ID = "7";
    Requests().IncAssetLock("7");
    Requests().ScheduleSingle(asset, nullptr, 1);
    ASSERT_TRUE(StepUntil([&] { return asset->WebRequest && asset->WebRequest->IsDone(); }));
    // The download is done by now, so only the lock still holds back completion.
    Step(3);
    EXPECT_FALSE(asset->IsComplete());
    Requests().DecAssetLock("7");
    Step();

    const EntityPtr optional = Json("/b");
    optional->Optional = true;
    // The finished asset counts 1 and the result is 1 / 2, not 1 / 3: the unfinished optional one
    // is left out of the divisor.
    EXPECT_EQ(RequestOperator::GetNormalizedEntityProgress(EntityList{asset, nullptr, optional}), 0.5f);
}

TEST_F(RequestOperatorTest, ACompoundEntityResumesAtThePhaseThatFailed) {
    const auto draft = MakeDraft({Json("/recipe")}, EntityList{Json("/first"), Json("/second")});
    server.Fail("recipe", "404");
    EXPECT_EQ(Load(draft), FailedNetwork | Init);
    EXPECT_EQ(draft->recipesRead, 0);

    server.Recover();
    server.Fail("second", "drop");
    EXPECT_EQ(Load(draft), FailedData | Partial);

    server.Recover();
    // Goes on with the data: the recipe, read in the attempt before, is not read again.
    EXPECT_EQ(Load(draft), Complete);
    EXPECT_EQ(draft->recipesRead, 1);

    draft->UnloadResources();
    EXPECT_TRUE(draft->IsInit() && draft->recipe[0]->IsInit() && draft->data->at(1)->IsInit());
}

TEST_F(RequestOperatorTest, ACompoundEntityThatCannotNameItsDataFailsInsteadOfWaiting) {
    EXPECT_EQ(Load(MakeDraft({}, std::nullopt)), FailedData | Partial);
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre("Entity array is null"));

    const auto unreadable = MakeDraft({Json("/recipe")}, EntityList{});
    unreadable->unreadable = true;
    // Init comes from the inner draft, which fails at its recipe, and Partial from the outer one,
    // which fails at its data.
    EXPECT_EQ(Load(MakeDraft({}, EntityList{unreadable})), FailedData | Init | Partial);
    EXPECT_EQ(TakeEngineErrors().size(), 1u);
}

}  // namespace
}  // namespace PLIX::ZoruvARO
