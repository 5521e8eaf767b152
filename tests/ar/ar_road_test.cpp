/*
 * Plays the way from the wardrobe into AR sharing leg by leg and checks what each way back leaves.
 * Walk plays the first few Legs, which only work in order, as each ends in the AR state where the
 * next one taps. ExpectWorkingWardrobe then judges the return, by the state and by a drag that
 * must change the active slot. Options that take away the camera or AR are set before the launch.
 */
#include "ar/ar_sharing_controller.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/cloth.h"
#include "support/app_test.h"

namespace Testing {
namespace {

using namespace Kiro;
using PLIX::AB::AR::ARSharingController;

class ArRoad : public AppTest {
protected:
    /// From the wardrobe, each leading on from the one before.
    static constexpr const char* Legs[] = {
        "look 0 0 \n tap ShareAvatarButton \n wait idle \n tap Button_AR_Sharing \n wait ar None",
        "tap Button_Warning_Confirm \n wait ar LookingForPlacement",
        "look 0 35 \n wait ar PositionSizeAndOrientation",
        "tap Button_Ready_Scale \n wait ar TakingPhoto",
        "tap Button_Take_Photo \n wait ar PhotoTaken",
    };

    // Walk(3) ends in PositionSizeAndOrientation. The count must not exceed the five legs, since
    // taking more from a span is undefined.
    void Walk(std::size_t legs) {
        for (const char* leg : std::span(Legs).first(legs)) Play(leg);
    }

    /// The wardrobe is back, and answers a drag.
    void ExpectWorkingWardrobe() {
        Play("wait state WARDROBE \n wait idle");
        const Record before = Dump();
        EXPECT_EQ(before["ar"], nullptr);
        EXPECT_NE(ArSession::State(), ArSessionState::Tracking);
        Play("drag 0.65 0.5 0.35 0.5 0.2 \n wait idle");
        EXPECT_NE(Dump()["activeSlot"], before["activeSlot"]);
        Play("drag 0.35 0.5 0.65 0.5 0.2 \n wait idle");
    }
};

TEST_F(ArRoad, LeavingFromAnyStateEndsInTheWardrobeAndLeavesNothingBehind) {
    LaunchToWardrobe();
    std::optional<Record> live;
    // The longest visit goes first, so that whatever is loaded once and kept has been loaded.
    for (std::size_t legs = std::size(Legs); legs > 0; --legs) {
        SCOPED_TRACE(Legs[legs - 1]);
        Walk(legs);
        Play("tap Button_Exit*");
        ExpectWorkingWardrobe();
        // The first round sets the baseline after all five legs; the four shorter visits must come
        // back to the same counts.
        if (!live) live = Dump()["live"];
        EXPECT_EQ(Dump()["live"], *live);
    }
    EXPECT_THAT(Journal("OnARSharedAvatarImage"), testing::IsEmpty());
}

TEST_F(ArRoad, ARefusedCameraEndsInAPopupAndThenTheWardrobe) {
    options.denyCamera = true;
    LaunchToWardrobe();
    Play("tap ShareAvatarButton \n wait idle \n tap Button_AR_Sharing \n wait visible FirstButton \n wait idle");
    EXPECT_EQ(Dump()["popup"], "ARNoCameraPermissionPanel");
    Play("tap FirstButton \n wait gone FirstButton \n wait idle");
    // Closing the popup may lead to a state before the wardrobe; one Escape must then be enough.
    if (Dump()["state"] != "WARDROBE") Play("key Escape");
    ExpectWorkingWardrobe();
}

TEST_F(ArRoad, ADeviceWithoutArGoesStraightToTheQuickShare) {
    options.noAr = true;
    LaunchToWardrobe();
    Play("tap ShareAvatarButton \n wait state SHARING_DEFAULT \n tap CancelButton2");
    ExpectWorkingWardrobe();
}

TEST_F(ArRoad, TheWheelScalesTheCopyToBothEndsAndItsCapeStaysOn) {
    LaunchToWardrobe();
    Walk(3);
    const auto view = FindComponent<ARSharingController>();
    const auto cloth = view->spawnedAvatar->GetComponentInChildren<Cloth>();
    ASSERT_TRUE(cloth) << "the first preset wears a cape";
    const auto cape = cloth->Owner().GetComponent<SkinnedMeshRenderer>();

    // Twenty turns of two notches push past either end, so the factor must stop at exactly 0.01
    // and then 0.35.
    for (const auto& [notches, scale] : {std::pair(-2.0f, 0.01f), {2.0f, 0.35f}}) {
        for (int turn = 0; turn < 20; ++turn) {
            Input::Queue(WheelEvent{notches});
            Play("wait 0.07");
        }
        Play("wait 0.5");
        EXPECT_FLOAT_EQ(view->scaleFactor, scale);
        EXPECT_TRUE(cloth->IsActiveAndEnabled());
        // Bounds equal to the rest shape mean a cape that never moved; a centre or height off by
        // 0.5 means one that fell away or blew up.
        const Bounds rest = cape->SharedMesh()->GetBounds(), now = cape->CurrentGeometry().LocalBounds();
        EXPECT_NE(now, rest) << "the cape is not simulated";
        EXPECT_LT(glm::distance(now.center, rest.center), 0.5f);
        EXPECT_NEAR(now.Size().y, rest.Size().y, 0.5f);
    }
}

}  // namespace
}  // namespace Testing
