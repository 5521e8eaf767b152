/*
 * Checks where anchors, the canvas scaler, list, grid and aspect layouts put rectangles, and how
 * labels break and shrink text. Most tests build boxes under the root of a 400 x 300 screen, let a
 * step run the layout and compare whole-pixel places. A change to a layout's settings or children
 * shows after the next step, so a step has to stand between the change and the check.
 */
#include "engine/ui/drawing/canvas_walk.h"
#include "support/interface_test.h"

using namespace Kiro;

namespace {

class LayoutTest : public Testing::InterfaceTest {
protected:
    static Vector4 PlaceOf(Ref<Transform> transform) {
        // The result holds the lower left corner and then the size, in world units. Rounding keeps
        // float error out of the exact comparisons.
        const Rect box = BoxAround(RectTransform::Of(*transform).WorldCorners());
        return glm::round(Vector4(box.Min(), box.Size()));
    }
};

TEST_F(LayoutTest, RectanglesFollowTheirAnchors) {
    const auto panel = RectTransform::Create("Panel", root);
    panel->Stretch({10, 20, 30, 40}, {0.5f, 0}, {1, 1});
    const auto badge = RectTransform::Create("Badge", panel);
    badge->Place(Anchor::TopRight, {-5, -5}, {20, 10});
    // The anchors span x from 200 to 400, and the insets count left, bottom, right, top: 200 + 10
    // = 210, 200 - 10 - 30 = 160 wide and 300 - 20 - 40 = 240 high.
    EXPECT_EQ(PlaceOf(panel), Vector4(210, 20, 160, 240));
    EXPECT_EQ(PlaceOf(badge), Vector4(345, 245, 20, 10));

    badge->SetPosition({100, 100, 0});
    Screen().width = 600;
    Step();
    // The panel's right edge moves from 370 to 570, and the badge's upper right corner goes along
    // with it from (100, 100) to (300, 100).
    EXPECT_EQ(PlaceOf(badge), Vector4(280, 90, 20, 10)) << "a place set in the world hangs on the anchor too";
    panel->SetOffsetMin({0, 0});
    EXPECT_EQ(PlaceOf(panel), Vector4(300, 0, 270, 260));
}

TEST_F(LayoutTest, TheScalerKeepsTheReferenceInView) {
    const auto scaler = root->Owner().AddComponent<CanvasScaler>();
    scaler->referenceResolution = {200, 600};
    Step();
    // The scale is 400 / 200 = 2 by width and 300 / 600 = 0.5 by height. Here the smaller one
    // holds, so the whole reference fits; a match of 0 takes the width and gives 200 x 150.
    EXPECT_EQ(root->Size(), Vector2(800, 600));
    scaler->matchWidthOrHeight = 0;
    Step();
    EXPECT_EQ(root->Size(), Vector2(200, 150));
    EXPECT_EQ(PlaceOf(root), Vector4(0, 0, 400, 300));
}

TEST_F(LayoutTest, AListFollowsItsChildren) {
    const auto list = Box({0, 0, 300, 100})->Owner().AddComponent<ListLayout>();
    list->direction = Direction::Horizontal;
    list->padding = Insets::All(5);
    list->spacing = 10;
    list->alignment = Anchor::Left;
    list->fitsContent = true;
    const auto a = Box({0, 0, 40, 20}, list->GetTransform()), b = Box({0, 0, 60, 40}, list->GetTransform());
    Step();
    // Along the list: 5 + 40 + 10 + 60 + 5 = 120. The height stays at 100, and b is centred in it
    // at (100 - 40) / 2 = 30.
    EXPECT_EQ(PlaceOf(list->GetTransform()), Vector4(0, 0, 120, 100));
    EXPECT_EQ(PlaceOf(b), Vector4(55, 30, 60, 40));
    EXPECT_FALSE(list->Update());

    b->SetAsFirstSibling();
    Step();
    EXPECT_EQ(PlaceOf(a), Vector4(75, 40, 40, 20));
    b->Owner().SetActive(false);
    Step();
    EXPECT_EQ(PlaceOf(a), Vector4(5, 40, 40, 20));
}

TEST_F(LayoutTest, AGridFillsItsBreadth) {
    const auto grid = Box({0, 0, 340, 0})->Owner().AddComponent<GridLayout>();
    grid->spacing = {5, 5};
    grid->stretchesCells = grid->fitsContent = true;
    for (int i = 0; i < 5; ++i) Box({}, grid->GetTransform());
    Step();
    // Three columns share the breadth, (340 - 2 * 5) / 3 = 110 each, and five cells make two rows:
    // 2 * 110 + 5 = 225.
    EXPECT_EQ(PlaceOf(grid->GetTransform()), Vector4(0, 0, 340, 225));
    EXPECT_EQ(PlaceOf(grid->GetTransform().Child(4)), Vector4(115, 0, 110, 110));
}

TEST_F(LayoutTest, AspectFitters) {
    const std::pair<AspectMode, Vector2> cases[] = {{AspectMode::WidthControlsHeight, {100, 50}},
                                                    {AspectMode::HeightControlsWidth, {160, 80}},
                                                    {AspectMode::FitInParent, {400, 200}},
                                                    {AspectMode::EnvelopeParent, {600, 300}}};
    for (const auto& [mode, size] : cases) {
        const auto fitter = Add<AspectFitter>({0, 0, 100, 80});
        fitter->aspectMode = mode;
        fitter->aspectRatio = 2;
        Canvas::UpdateAll();
        EXPECT_EQ(RectTransform::Of(*fitter).Size(), size) << int(mode);
    }
}

TEST_F(LayoutTest, TextWrapsAndThenShrinks) {
    const struct {
        const char* text;
        float height;
        int lines;
        bool shrinks;
    } cases[] = {{"", 100, 0, false},
                 {"One\n\nTwo", 100, 3, false},
                 {"Share your new avatar", 100, 2, false},
                 {"Avatar-Garderobe", 100, 2, false},
                 {"Share your new avatar", 20, 1, true},
                 {"Internetverbindung", 100, 1, true}};
    // Text breaks at blanks and hyphens first. It shrinks when the lines do not fit the height, or
    // when one word without a break is wider than the 130 of the box.
    for (const auto& [text, height, lines, shrinks] : cases) {
        const auto label = Box({0, 0, 130, height})->Owner().AddComponent<Label>(text);
        EXPECT_EQ(label->LineCount(), lines) << text;
        EXPECT_EQ(label->FittedFontSize() < label->fontSize, shrinks) << text;
        EXPECT_FALSE(label->Overflows()) << text;
    }

    const auto widow = Box({0, 0, 200, 100})->Owner().AddComponent<Label>("mm mm mm mm mm mm");
    widow->fontSize = 18;
    EXPECT_EQ(widow->LineCount(), 2);
    EXPECT_LT(widow->PreferredSize().x, 110) << "three words to a line, not five and one";

    const auto fixed = Box({0, 0, 130, 20})->Owner().AddComponent<Label>("Internetverbindung");
    fixed->shrinksToFit = false;
    // Without shrinking, the long word is split over two lines, and their 50 of height overflow a
    // box of 20.
    EXPECT_EQ(fixed->LineCount(), 2);
    EXPECT_TRUE(fixed->Overflows());
    EXPECT_EQ(fixed->PreferredSize().y, 50);
}

}  // namespace
