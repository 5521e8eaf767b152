/*
 * Puts a random figure of each type beside the wardrobe's own and checks its clips, poses,
 * expressions and effects. SetUp orders the figure through the app's service, waits until the app
 * is idle and keeps the figure's player and animator. The tests then change what it wears and ask
 * the player or the pose generator to choose again. Many choices are random, so they are drawn
 * repeatedly and compared as sets.
 */
#include "avatar/catalogue/face_item_draft.h"
#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/avatar.h"
#include "avatar/service/avatar_generator_service.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/stage/animation_players.h"
#include "builder/stage/pose_generator.h"
#include "builder/stage/shared_fx_manager.h"
#include "builder/zavure_zezorod.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "frame/enums.h"
#include "support/app_test.h"

namespace PLIX::AB {

using namespace testing;
using Pose = AvatarPoseGenerator::AvatarPose;

/// A figure of each type with empty hands, beside the wardrobe's own.
class FigureLife : public Testing::AppTest, public WithParamInterface<AvatarType> {
protected:
    void SetUp() override {
        LaunchToWardrobe();
        AvatarOrder order{.Outfit = OutfitStorage::GenerateNewRandomOutfit(GetParam()),
                          .AnimatedFigureTemplate = "ZavureZezorod"};
        // The figure arrives through this callback, which runs while the script waits; only after
        // that wait can its player be looked up.
        order.Result = [this](Kiro::Ref<SceneObject> rig, AvatarErrorLoadCode) {
            avatar = rig->GetComponentInChildren<Avatar>();
        };
        ZavureZezorod::Instance->AvatarGeneratorService->PlaceAvatarOrders({order});
        Play("wait idle");
        player = ZavureZezorodExtensions::GetAnimationPlayer(*avatar);
        player->Initialize(*avatar);
        animator = player->Owner().GetComponent<Animator>();
    }

    // Returns once the app is idle again, so the item is on the figure, or has failed, when a test
    // goes on.
    void Wear(const ItemDraft& item, int field) {
        avatar->EquipItemWithID(item.GUID, field, [](EntityStatus, const EntityPtr&) {}, false);
        Play("wait idle");
    }
    std::vector<ItemDraftPtr> Items(ItemType type) const {
        return ItemStorage::GetAllDraftsWithType(type, GetParam(), false);
    }
    void TakeInHand(int hand) { Wear(*Items(ItemType::HandAccessory).front(), hand); }

    std::set<std::string_view> IdleClips() const {
        std::set<std::string_view> clips;
        // Enough draws for every clip to turn up: with 13 equally likely clips, the chance of
        // missing a given one is about 1 in 10^14. The set holds views, so it is valid only as
        // long as the names behind them.
        for (int pick = 0; pick < 400; ++pick) {
            player->ReturnToIdleAnimation();
            clips.insert(player->CurrentEntry()->name);
        }
        return clips;
    }
    std::set<Pose> Poses() {
        std::set<Pose> poses;
        for (int draw = 0; draw < 40; ++draw) {
            // Each draw must differ from the one before, so at least two poses have to suit the
            // hands. With only two, they alternate.
            const Pose before = generator.targetPose;
            generator.CreateRandomAvatarPose(*avatar);
            EXPECT_NE(generator.targetPose, before);
            EXPECT_EQ(animator->CurrentState().name, generator.animName);
            poses.insert(generator.targetPose);
        }
        return poses;
    }
    bool IsPuppet() const { return GetParam() == AvatarType::Puppet; }

    Kiro::Ref<Avatar> avatar;
    Kiro::Ref<SkinnedAnimationPlayer> player;
    Kiro::Ref<Animator> animator;
    // Keeps its target pose from one call to the next; Poses relies on that, and a test that wants
    // a fresh start assigns a new one.
    AvatarPoseGenerator generator;
};

INSTANTIATE_TEST_SUITE_P(Of, FigureLife, Values(AvatarType::Brickling, AvatarType::Puppet),
                         [](const auto& run) { return EnumName(run.param); });

TEST_P(FigureLife, ClipsAndPosesSuitWhatTheHandsHold) {
    // Each entry is played once, since a clip that the animator does not have would show up as a
    // warning.
    for (const SkinnedAnimEntry& entry : player->AnimationEntries()) {
        player->PlayCustomAnimation(entry.name);
        EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty()) << entry.name;
    }
    // The state follows both hands: 7 when empty, 49 with slot 0 filled, 152 with both, and 74
    // with slot 1 alone.
    EXPECT_EQ(player->HandsState(), 7);
    EXPECT_THAT(IdleClips(), AllOf(SizeIs(IsPuppet() ? 6 : 13), Contains("Wave")));
    EXPECT_THAT(Poses(), UnorderedElementsAre(Pose::Idle, Pose::IdleNoHandAcc, Pose::Wave));

    TakeInHand(0);
    EXPECT_EQ(player->HandsState(), 49);
    EXPECT_THAT(IdleClips(), IsPuppet() ? UnorderedElementsAre("Idle", "IdleHeavy", "LookingAround", "IdleItemRight")
                                        : UnorderedElementsAre("IdleHeavy", "IdleLight", "LookAbove", "LookingAround"));
    // An item in slot 0 is in the right hand: the wave is gone and the pose for that hand takes
    // its place.
    EXPECT_THAT(Poses(), UnorderedElementsAre(Pose::Idle, Pose::RightHandAcc));

    TakeInHand(1);
    EXPECT_EQ(player->HandsState(), 152);
    avatar->RemoveItem(ItemType::HandAccessory, 0);
    // The player notices the removal only as frames pass, so the state is not read at once.
    Play("wait 0.1");
    EXPECT_EQ(player->HandsState(), 74);
    EXPECT_THAT(Poses(), UnorderedElementsAre(Pose::Idle, Pose::LeftHandAcc, Pose::Wave));
}

TEST_P(FigureLife, AReactionPlaysToItsEndAndAPauseFreezesTheFigure) {
    // A change of head accessory sets off no reaction. Legs do, and the torso asked for right
    // afterwards must not cut that one short, hence the state that begins with "Leg".
    player->PlayCustomAnimationType(0, false, ItemType::HeadAccessory);
    EXPECT_FALSE(player->CurrentEntry()->ReactiveAnimation());
    player->PlayCustomAnimationType(0, false, ItemType::Legs);
    player->PlayCustomAnimationType(0, false, ItemType::Torso);
    Play("wait 0.5");
    EXPECT_THAT(animator->CurrentState().name, StartsWith("Leg"));
    script->driver.WaitUntil("an idle clip", [&] { return !player->CurrentEntry()->ReactiveAnimation(); });

    int pauses = 0;
    player->PauseAnimation([&] { ++pauses; });
    // The pause gets a moment to take hold before the time is noted. From then on the value must
    // not move at all, so it is compared exactly.
    Play("wait 0.1");
    const float frozenAt = animator->CurrentState().normalizedTime;
    Play("wait 0.5");
    EXPECT_EQ(animator->CurrentState().normalizedTime, frozenAt);
    EXPECT_EQ(pauses, 1);
    player->ResumeAnimation();
    Play("wait 0.2");
    EXPECT_NE(animator->CurrentState().normalizedTime, frozenAt);
}

TEST_P(FigureLife, EveryHeadHasAnExpressionForEveryPose) {
    for (const ItemDraftPtr& head : Items(ItemType::Head)) {
        Wear(*head, 0);
        for (const Pose pose : {Pose::Idle, Pose::IdleNoHandAcc, Pose::Wave, Pose::LeftHandAcc, Pose::RightHandAcc}) {
            // A new generator for each pose, so that no expression or frame is carried over from
            // the pose before.
            generator = {};
            generator.targetPose = pose;
            generator.SelectRandomExpression(*avatar);
            EXPECT_TRUE(AvatarPoseGenerator::FindPredefinedFaceTexture(*avatar, "", generator.targetExpression,
                                                                       std::to_string(generator.frameNr)))
                << head->ItemName;
        }
    }
    EXPECT_THAT(Logged(LogLevel::Warn), IsEmpty());
    // Frame 99 does not exist. That the search can come back empty gives the successes above their
    // meaning.
    EXPECT_FALSE(AvatarPoseGenerator::FindPredefinedFaceTexture(*avatar, "", "smile", "99"));
}

TEST_P(FigureLife, ABricklingsHeadBringsItsShareExpressionsAndAPuppetTakesThoseOfItsFigure) {
    const auto head = avatar->GetFirstItemForItemType(ItemType::Head, 0);
    const auto expressions = std::dynamic_pointer_cast<FaceItemDraft>(head->Draft)->ExpressionAsset();
    // Overwrites the recipe in the asset of the worn head, with a share pose for Wave and none for
    // Idle.
    expressions->ExpressionRecipe = R"(<ExpressionRecipe>
        <Expression name="blink"><ChancePerSec>0.3</ChancePerSec></Expression>
        <SharePose name="Wave"><Show expression="blink" at="1"/></SharePose>
    </ExpressionRecipe>)";
    generator.targetPose = Pose::Wave;
    generator.SelectRandomExpression(*avatar);
    // A puppet does not look at the head's recipe, so "blink" must not be chosen for it.
    if (IsPuppet()) {
        EXPECT_THAT(generator.targetExpression, AnyOf("wink", "smile"));
        return;
    }
    EXPECT_EQ(generator.targetExpression, "blink");
    // at="1" stands for the end of the expression: with 5 frames that is frame 4.
    EXPECT_EQ(generator.frameNr, std::ssize(expressions->AnimationFrames.Of("blink")) - 1);

    // The recipe has no entry for Idle, which is reported by one warning and no more.
    generator.targetPose = Pose::Idle;
    generator.SelectRandomExpression(*avatar);
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre(StartsWith("Couldn't find target pose 'Idle' in pose expression")));
}

TEST_P(FigureLife, AHeadWithoutItsExpressionsKeepsItsPrintedFace) {
    Play("fail facialexpressions 404");
    for (const ItemDraftPtr& head : Items(ItemType::Head)) {
        Wear(*head, 0);
        // A head whose expressions were loaded earlier may still have them, so heads are tried
        // until one leaves the figure without a player. The assertion below fails if none does.
        if (!avatar->FacialExpressionPlayer) break;
    }
    ASSERT_FALSE(avatar->FacialExpressionPlayer);
    generator.CreateRandomAvatarPose(*avatar);
    // Without expressions the pose is still chosen and held still at speed 0, but no expression is
    // named and nothing is logged as an error.
    EXPECT_EQ(generator.targetExpression, "");
    EXPECT_EQ(animator->speed, 0);
    EXPECT_THAT(Logged(LogLevel::Error), IsEmpty());
}

TEST_P(FigureLife, SparklesGoBackToTheirPool) {
    const auto burst = [&] {
        // Four bursts at once on the same item need four systems, so none can be reused within a
        // round.
        for (int again = 0; again < 4; ++again)
            SharedFXManager::Instance()->ItemChanged(*avatar->GetSceneItemForType(ItemType::Torso));
        // A system counts as busy while it has a mesh to emit from; going back to the pool clears
        // that.
        const auto emits = [](const auto& system) { return bool(system->skinnedMesh); };
        EXPECT_GE(std::ranges::count_if(FindComponents<ParticleSystem>(), emits), 4);
        Play("wait 1.5");
        EXPECT_EQ(std::ranges::count_if(FindComponents<ParticleSystem>(), emits), 0);
        return FindComponents<ParticleSystem>(Search::IncludeInactive).size();
    };
    // Inactive systems are counted too. The second round must find the same number, as it takes
    // its four from the pool and creates none.
    const std::size_t pooled = burst();
    EXPECT_EQ(burst(), pooled);
}

}  // namespace PLIX::AB
