/*
 * Builds the view of an editor from single passes and checks ghosted and selected bricks in it by
 * colour. The fixture picks one of two pass sequences in each frame, depending on whether the
 * manager counts the device as low-tier. Both draw the solid bricks first and the outline mask
 * before the blend that uses it, and ghosts come after that. The first test works with flat cards
 * and exact colours, the second with real bricks seen at an angle.
 */
#include "rendering/stage.h"

namespace PLIX::ZoruvARO {
namespace {

/// A view for building: ghosted bricks, and a line around the selected ones.
class EditorView : public EveryPipeline {
protected:
    // The base class has already chosen the tier and the member initialiser has added the camera
    // by the time this body runs.
    EditorView() {
        camera->frame = [this] { Manager::IsLowTierDevice() ? DrawSimple() : DrawPeeled(); };
    }

    static void SetUpLine(OutlineSettings& pass) {
        pass.SetOutlineColor(Green);
        pass.SetTexelSize(1.0f / Screen().Size());
        // In proportion to the screen: 5 at a width of 640 and 8 at 1024, so the line covers the
        // same share of the picture at both sizes.
        pass.SetOutlineThickness(float(Screen().width) / 128);
    }

    void DrawSimple() {
        camera->Run<IRenderingInstructionOpaque>();
        camera->Run<IRenderingInstructionOutline>();
        camera->Run<IRenderingInstructionBlend>([](auto& pass) {
            pass.SetOutline(true);
            SetUpLine(pass);
        });
        camera->Run<IRenderingInstructionOpaqueGhost>();
    }

    // Passes that fill or read the peeled layers must agree on their number, which is why 3 is
    // repeated throughout.
    void DrawPeeled() {
        const auto threeLayers = [](auto& pass) { pass.SetLayers(3); };
        camera->Run<IRenderingInstructionOpaque>();
        camera->Run<IRenderingInstructionTransparent>(threeLayers);
        camera->Run<IRenderingInstructionOutline>();
        camera->Run<IRenderingInstructionBlend>([&](auto& pass) {
            pass.SetLayers(3);
            pass.SetGhost(true);
            // On demand the line is left to the later pass, which takes the same line settings and
            // composes the ghosts as well.
            pass.SetOutline(!onDemand);
            SetUpLine(pass);
        });
        camera->Run<IRenderingInstructionOpaqueGhost>();
        camera->Run<IRenderingInstructionTransparentGhost>(threeLayers);
        if (onDemand) {
            camera->Run<IRenderingInstructionODR>([](auto& pass) {
                pass.EnableGhosts(true);
                SetUpLine(pass);
            });
        } else {
            camera->Run<IRenderingInstructionBlendAlphaGhost>([](auto& pass) {
                pass.SetLayers(3);
                pass.SetAlpha(1);
            });
        }
    }

    Ref<ScriptedCamera> camera = AddCamera<ScriptedCamera>();
    // Read anew in each frame, so a test may flip it between two pictures. The simple sequence
    // ignores it.
    bool onDemand = false;
};
ON_EVERY_PIPELINE(EditorView);

TEST_P(EditorView, FadesGhostsAndOutlinesWhatShowsOfTheSelection) {
    Card(Color::Black, {-2, 1.5f, 0}, {}, 2)->Owner().layer = Manager::GHOST_LAYER;
    Card(Color::Black.WithAlpha(0.5f), {2, 1.5f, 0}, {}, 2)->Owner().layer = Manager::GHOST_TRANSPARENT_LAYER;
    Card(Blue, {-3, 1.5f, -1}, {}, 1);
    Card(Red, {-1.5f, 1.5f, 1}, {}, 0.5f);
    Card(Red, {0, -1.5f, 0}, {}, 2)->Owner().layer = Manager::OPAQUE_SELECTION_LAYER;
    Card(Blue, {1, -1.5f, -0.1f}, {}, 1);

    for (const bool composedOnDemand : {false, true}) {
        onDemand = composedOnDemand;
        const Image picture = Frame();
        // Black over white leaves 0.75, so a ghost covers a quarter. The half-clear card below
        // covers half of that, 0.125, and leaves 0.875.
        EXPECT_THAT(At(picture, {-2, 2.2f, 0}), IsColor({0.75f, 0.75f, 0.75f, 1}));
        EXPECT_THAT(At(picture, {2, 1.5f, 0}), IsColor({0.875f, 0.875f, 0.875f, 1}));
        EXPECT_THAT(At(picture, {-2.7f, 1.5f, -1}), IsColor(Blue)) << "a solid brick hides a ghost";
        EXPECT_THAT(At(picture, {-1.5f, 1.5f, 1}), IsColor({0.75f, 0, 0, 1})) << "and shows through one";

        EXPECT_THAT(At(picture, {0, -1.5f, 0}), IsColor(Red));
        // The card ends at x -1 and the line is about 0.06 wide, so -1.03 lies on it and -1.15
        // beyond it.
        EXPECT_THAT(At(picture, {-1.03f, -1.5f, 0}), IsColor(Green));
        EXPECT_THAT(At(picture, {-1.15f, -1.5f, 0}), IsColor(Color::White));
        // The blue card covers x 0.5 to 1.5 slightly nearer to the eye and hides the right edge of
        // the selection.
        EXPECT_THAT(At(picture, {1.03f, -1.5f, 0}), IsColor(Blue)) << "no line around what is hidden";
    }
}

TEST_P(EditorView, OutlinesCurvedAndClearBricksWithoutSpeckles) {
    eye->GetTransform().RotateAround({}, Axis::Right, 28);
    eye->GetTransform().RotateAround({}, Axis::Up, -30);
    Brick(Color::FromHex(0x1f6fe0), {0, -1, 0}, {4.8f, 0.32f, 3.2f});
    Brick(Color::FromHex(0xe5293a), {-1.6f, -0.36f, -0.8f})
        ->SetLayers(Manager::OPAQUE_SELECTION_LAYER, Manager::TRANSPARENT_SELECTION_LAYER);
    Brick(Color::FromHex(0xffa51f, 0.5f), {1.6f, -0.36f, 0.8f})
        ->SetLayers(Manager::OPAQUE_SELECTION_LAYER, Manager::TRANSPARENT_SELECTION_LAYER);
    Brick(Color::FromHex(0x22b055), {-1.6f, 0.6f, 0})->SetVisibility(SceneBrickVisibility::Ghosted, true);
    Brick(Color::FromHex(0xa05cff, 0.5f), {0.8f, -0.36f, -0.8f})->SetVisibility(SceneBrickVisibility::Ghosted, true);
    const Image picture = Frame();
    KeepPicture("editor_" + GetParam(), picture);

    // Walks across the front face of the red brick at z -1.6. Its own green is 41 of 255, so a
    // stray pixel of the pure green line would stand out, and the first one ends the test with its
    // x.
    for (float x = -2.2f; x < -1; x += 0.02f) ASSERT_LT(At(picture, {x, -0.4f, -1.6f}).g, 110) << x;
    // A vertical edge of the clear brick, at 1.6 + 0.8 in x and 0.8 + 0.8 in z, where the line has
    // to run.
    EXPECT_THAT(At(picture, {2.4f, -0.3f, 1.6f}), IsColor(Green));
}

}  // namespace
}  // namespace PLIX::ZoruvARO
