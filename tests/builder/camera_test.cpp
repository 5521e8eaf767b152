/*
 * Drives the running app with script commands and queued touches to check how the stage cameras
 * turn, lock the interface and take snapshots. Each test launches to the wardrobe first, because
 * View and Slot dereference static pointers to the stage and the active slot. Angles, positions
 * and pixels are then read straight from those objects.
 */
#include "builder/stage/avatar_camera.h"
#include "builder/stage/screenshot_camera.h"
#include "builder/zavure_zezorod.h"
#include "engine/input/input.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"
#include "support/app_test.h"

namespace PLIX::AB {

class StageCamera : public Testing::AppTest {
protected:
    void OpenEditor() { Play("tap EditOutfitButton \n wait state ITEM_EDITTING \n wait idle"); }
    // An event is only queued, so a frame runs after each one and the touches are handled one by
    // one, in order.
    void Touch(TouchPhase phase, float x, int finger) {
        Input::Queue(TouchEvent{phase, {x, 400}, finger});
        script->driver.Frame();
    }
    static AvatarCamera& View() { return *ZavureZezorod::AvatarCamera; }
    static UI::AvatarSlot& Slot() { return *UI::WardrobeGUI::ActiveSlot; }
};

TEST_F(StageCamera, ComesBackToTheWardrobeAsItWasAfterAnyTurn) {
    LaunchToWardrobe();
    const auto places = [] {
        // The camera's size is packed into a vector with z = 0, so that one distance check covers
        // all entries.
        std::vector<Vector3> all{View().GetTransform().Position(),
                                 View().GetTransform().Forward(),
                                 View().outfitBackgroundCamera->GetTransform().Position(),
                                 Slot().Background->Position(),
                                 Slot().Background->LocalScale(),
                                 {View().mainCamera->rect.Size(), 0}};
        for (const auto& slot : ZavureZezorod::Instance->WardrobeGUI->AllAvatars())
            all.push_back(slot->SlotHolder->Position());
        return all;
    };
    const auto before = places();
    // fmod keeps the sign: 360 must read as 0, while -350 stays -350 and does not become 10.
    for (const float pixels : {0.0f, 10.0f, 180.0f, -350.0f, 360.0f}) {
        OpenEditor();
        View().CalculateNewPosition(pixels);
        EXPECT_NEAR(View().currentAngleXZ, std::fmod(pixels, 360.0f), 1e-3f);
        Play("key Escape \n wait state WARDROBE \n wait idle");
        const auto after = places();
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_LT(glm::distance(after[i], before[i]), 0.01f) << pixels << " " << i;
    }
}

TEST_F(StageCamera, OnlyTheFirstFingerTurnsTheViewAndTheLockEndsWithIt) {
    LaunchToWardrobe();
    OpenEditor();
    // Finger 0 goes from 100 to 130, which turns the view by 30 degrees. The 100 pixels of finger
    // 1 must add nothing.
    Touch(TouchPhase::Began, 100, 0);
    Touch(TouchPhase::Began, 200, 1);
    Touch(TouchPhase::Moved, 300, 1);
    Touch(TouchPhase::Moved, 130, 0);
    EXPECT_NEAR(View().currentAngleXZ, 30, 1e-3f);
    EXPECT_TRUE(UI::ZavureZezorodGUI::InterfaceLock);

    const Vector3 centre = Slot().SlotHolder->Position();
    // The way back from 30 to 0 in steps of 10 has the points 30, 20, 10 and 0.
    const auto points = View().CreateInterimXZPoints(0, centre.y);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(Angle(points[0] - centre, points[1] - centre), 10, 0.01f);

    Input::Reset();  // The touch vanishes without a last word.
    Play("wait 0.1");
    EXPECT_FALSE(UI::ZavureZezorodGUI::InterfaceLock);

    Input::SetTouchSupported(false);
    Play("drag 0.3 0.4 0.55 0.4 0.1");
    EXPECT_NEAR(View().currentAngleXZ, 120, 1e-2f);
    EXPECT_FALSE(UI::ZavureZezorodGUI::InterfaceLock);
}

TEST_F(StageCamera, ASnapshotCentresItsTargetPutsItBackAndHalvesOnAWeakDevice) {
    // Set before the launch, which reads the options. Halving 601 by 1100 gives 300 by 550; the
    // odd pixel is dropped.
    options.lowTier = true;
    options.width = 601;
    options.height = 1100;
    LaunchToWardrobe();
    Transform& holder = *Slot().SlotHolder;
    // Off centre on purpose: the middle pixel is opaque only if the figure was centred for the
    // picture.
    const Vector3 aside = holder.Position() + Axis::Right * 30.0f;
    holder.SetPosition(aside);

    const Image picture = Slot().TakeSnapshot(false, false)->GetImage();
    ASSERT_EQ(Vector2Int(picture.Width(), picture.Height()), Vector2Int(300, 550));
    EXPECT_EQ(picture.At(150, 275).a, 255);
    EXPECT_EQ(picture.At(2, 547).a, 0);
    EXPECT_EQ(holder.Position(), aside);
    EXPECT_FALSE(ZavureZezorod::ScreenshotCamera->Owner().IsActive());
}

}  // namespace PLIX::AB
