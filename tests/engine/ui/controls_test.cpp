/*
 * Drives buttons, toggles, a slider, scroll lists and an immediate-mode menu with simulated
 * touches and checks what they report. Controls are placed by rectangles measured from the lower
 * left of the window, and taps and drags aim at points inside or outside them. Buttons made by
 * CountingButton, the rows of List among them, add to one counter in the fixture, so a test
 * compares it with a running total. Step moves time on, which glides, springs and press feedback
 * need before they show.
 */
#include "engine/ui/immediate_menu.h"
#include "support/interface_test.h"

using namespace Kiro;
using ::testing::ElementsAre;

namespace {

class ControlsTest : public Testing::InterfaceTest {
protected:
    Ref<Button> CountingButton(const Rect& place, Ref<Transform> parent = {}) {
        const auto button = Add<Button>(place, parent);
        button->onClick.Add([this] { ++clicks; });
        return button;
    }

    /// Twenty rows of 50, in a window of 200 x 200 at the lower left.
    Ref<ScrollView> List() {
        const auto view = Add<ScrollView>({0, 0, 200, 200});
        view->Owner().AddComponent<RectMask>();
        // The content starts with no height and grows to 20 * 50 = 1000 when the layout runs, so
        // List has to step before it returns. The window shows 200 of that, which leaves 800 to
        // scroll: the anchored y is 0 at the top of the list and 800 at its end.
        view->content = RectTransform::Create("Content", view->GetTransform())->Place(Anchor::TopLeft, {}, {200, 0});
        view->content->Owner().AddComponent<ListLayout>()->fitsContent = true;
        for (int i = 0; i < 20; ++i) CountingButton({0, 0, 200, 50}, view->content);
        Step();
        return view;
    }

    int clicks = 0;
};

struct ClickCounter : Component, PointerClickHandler {
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

TEST_F(ControlsTest, AClickBeginsAndEndsOnTheButton) {
    const auto button = CountingButton({0, 0, 100, 100});
    // A child graphic covers part of the button. Pressing on the child and lifting on the bare
    // button still makes one click.
    Add({10, 10, 20, 20}, button->GetTransform());
    Drag({15, 15}, {99, 99});
    EXPECT_EQ(clicks, 1);

    Drag({50, 50}, {150, 50});
    Drag({150, 50}, {50, 50});
    Touch(TouchPhase::Began, {50, 50});
    Step(5);
    EXPECT_LT(button->FeedbackScale(), 0.95f);
    Touch(TouchPhase::Canceled, {50, 50});
    Step(30);
    EXPECT_EQ(button->FeedbackScale(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, CoveredAndLockedButtonsDoNotReact) {
    const auto forwarder = CountingButton({0, 0, 100, 100})->Owner().AddComponent<ClickCounter>();
    const auto group = root->Owner().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(forwarder->clicks, 1) << "plain handlers hear the click all the same";
    // A finger that came down while the button could not react does not click it when it lifts after.
    Touch(TouchPhase::Began, {50, 50});
    group->interactable = true;
    Touch(TouchPhase::Ended, {50, 50});
    EXPECT_EQ(clicks, 0);

    const auto popups = RectTransform::Create("Popups")->Owner().AddComponent<Canvas>();
    const auto dim = Add({0, 0, 400, 300}, popups->GetTransform());
    dim->color = Color::Clear;
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);

    // Beneath the root canvas the popup no longer covers the button. Once the group lets the
    // pointer through, the clear graphic is hit instead, until its canvas stops taking input.
    popups->sortingOrder = -1;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    group->blocksPointer = false;
    EXPECT_EQ(EventSystem::HitTest({50, 50}), Ref<Graphic>(dim));
    popups->takesInput = false;
    EXPECT_FALSE(EventSystem::IsPointerOverInterface({50, 50}));
}

TEST_F(ControlsTest, AHandlerMayThrowOrDestroyItsButton) {
    const auto button = Add<Button>({0, 0, 100, 100});
    button->Owner().AddComponent<ClickCounter>();
    // The button goes away while its own click is being delivered, and then the handler throws.
    // The exception must end as one logged error and not escape from Tap.
    button->onClick.Add([&] {
        DestroyNow(button->Owner());
        throw std::runtime_error("broken");
    });
    Tap({50, 50});
    EXPECT_FALSE(button);
    EXPECT_EQ(TakeEngineErrors().size(), 1u);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
    const auto group = root->Owner().AddComponent<ToggleGroup>();
    const auto a = Add<Toggle>({0, 0, 100, 100}), b = Add<Toggle>({100, 0, 100, 100});
    const Ref<SceneObject> ring = Box({})->Owner();
    std::vector<std::string> heard;
    for (const auto& [toggle, name] : {std::pair(a, "a"), std::pair(b, "b")}) {
        toggle->SetGroup(group);
        toggle->onValueChanged.Add([&, name](bool on) { heard.push_back(name + std::to_string(on)); });
    }
    a->SetMarks(ring);

    Tap({50, 50});
    // This tap changes nothing, because the group will not let its last toggle go off. The tap on
    // b then turns a off before b goes on, hence a0 ahead of b1.
    Tap({50, 50});
    EXPECT_TRUE(ring->IsActive());
    Tap({150, 50});
    EXPECT_FALSE(ring->IsActive());
    // Silent for both toggles: b goes off without leaving a b0 in `heard`.
    a->SetIsOn(true, Notify::No);
    EXPECT_FALSE(b->IsOn());
    group->allowSwitchOff = true;
    Tap({50, 50});
    EXPECT_FALSE(group->ActiveToggle());
    EXPECT_THAT(heard, ElementsAre("a1", "a0", "b1", "a0"));
}

TEST_F(ControlsTest, ASliderFollowsTheFinger) {
    const auto slider = Add<Slider>({100, 0, 200, 40});
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->handle = RectTransform::Create("Handle", slider->GetTransform());
    Tap({150, 20});
    EXPECT_FLOAT_EQ(slider->Value(), 12.5f);
    EXPECT_FLOAT_EQ(slider->handle->Position().x, 150);
    Drag({150, 20}, {390, 200});
    EXPECT_EQ(slider->Value(), 20);
}

TEST_F(ControlsTest, AListGlidesAfterADragAndClicksNothing) {
    const auto view = List();
    Drag({100, 20}, {100, 120}, 10);
    const float released = view->content->AnchoredPosition().y;
    EXPECT_NEAR(released, 100, 12);
    Step(10);
    EXPECT_GT(view->content->AnchoredPosition().y, released + 50);
    EXPECT_EQ(clicks, 0);

    Tap({100, 100});
    EXPECT_FALSE(view->IsMoving()) << "a finger stops it";
    // The content has moved up by more than 100, so rows do reach y = 250; the mask is what keeps
    // them from being hit.
    EXPECT_FALSE(EventSystem::HitTest({100, 250})) << "rows outside the mask cannot be hit";
}

TEST_F(ControlsTest, AListSpringsBackAndCanBeScrolledByCode) {
    const auto view = List();
    Drag({100, 190}, {100, 10});
    EXPECT_LT(view->content->AnchoredPosition().y, -20);
    Step(90);
    EXPECT_EQ(view->content->AnchoredPosition(), Vector2());

    const RectTransform& row = RectTransform::Of(*view->content->Child(10));
    EXPECT_FALSE(EventSystem::VisibleRectOf(row));
    // Row 10 spans 500 to 550 from the top of the content. It comes in at the lower edge of the
    // window, which takes an anchored y of 550 - 200 = 350.
    view->ScrollIntoView(row);
    EXPECT_EQ(EventSystem::VisibleRectOf(row), (Rect{0, 0, 200, 50}));
    view->SetVerticalPosition(0);
    EXPECT_EQ(view->content->AnchoredPosition().y, 800);

    Input::Queue(WheelEvent{2, {100, 100}});
    Step(120);
    EXPECT_NEAR(view->content->AnchoredPosition().y, 700, 10);
}

TEST_F(ControlsTest, AnImmediateMenuReportsAClickOnce) {
    struct Launcher : ImmediateMenu {
        std::vector<std::string> chosen;
        void OnMenu(Menu& menu) override {
            // The area is measured from the top, unlike the taps: in a window 300 high it covers y
            // from 200 down to 0. Upper takes 200 to 100 and Lower the rest, so the tap at 250
            // misses, 50 picks Lower and 150 picks Upper.
            menu.area = {0, 100, 400, 200};
            for (const char* name : {"Upper", "Lower"}) {
                if (menu.Button(name)) chosen.emplace_back(name);
            }
        }
    };
    const auto launcher = Spawn<Launcher>();
    Step();
    for (const float y : {250, 50, 150}) Tap({200, y});
    Step();
    EXPECT_THAT(launcher->chosen, ElementsAre("Lower", "Upper"));
    launcher->SetEnabled(false);
    Step();
    EXPECT_FALSE(EventSystem::HitTest({200, 50}));
}

}  // namespace
