/*
 * Adds the AR parts to the main scene: the card that asks how to share, and the manager with its
 * AR session. BuildShareChoice fills the fields of the wardrobe and of the sharing panel's
 * controller, and the animations made here move the card and the badge. BuildARScreens then
 * creates the manager, gives it the AR view as a template, and ties its toggle to the visibility
 * of the normal screens.
 */
#include "scenes/ar/ar_screens.h"

#include "ar/ar_manager.h"
#include "ar/ar_sharing_panel_controller.h"
#include "engine/ar/ar.h"
#include "engine/io/resources.h"
#include "scenes/kit.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB {

using namespace Kit;
using AR::ARSharingPanelController;

namespace {

constexpr Vector2 CardSize{508, 424};
constexpr Vector2 TileSize{208, 236};

/// The card rises from below the screen, and sinks back.
std::shared_ptr<AnimatorController> PanelAnimation() {
    const auto state = [](std::string name, float from, float to, std::string tag = {}) {
        const auto drive = [from, to](SceneObject& panel, float time) {
            const float shown = Lerp(from, to, Curve::EaseOut().Evaluate(time));
            // The distance that puts the card just out of sight, measured on every step so that it
            // follows the panel's size. With a panel 900 high it is (900 + 424) / 2 = 662: at
            // `shown` 0 the card's centre is at -662 and its top at -450, the panel's lower edge.
            const float travel = (RectTransform::From(panel.GetTransform())->Size().y + CardSize.y) / 2;
            RectOf(panel.GetTransform().Find("Card")).SetAnchoredPosition({0, (shown - 1) * travel});
        };
        return AnimatorController::State{{.name = std::move(name), .length = 0.3f}, false, std::move(tag), drive};
    };
    // One flag drives both directions. In has no way straight to Out, so a card told to hide while
    // it rises reaches Shown first and sinks from there. Hidden and Shown have equal ends and
    // simply hold the card in place.
    const std::string shown = ARSharingPanelController::ShownAnimID;
    return std::make_shared<AnimatorController>(
        AnimatorController{{state("Hidden", 0, 0), state("In", 0, 1),
                            state("Shown", 1, 1, ARSharingPanelController::IDLE_ANIM_TAG), state("Out", 1, 0)},
                           {{"Hidden", "In", shown, true},
                            {"In", "Shown"},
                            {"Shown", "Out", shown, false},
                            {"Out", "In", shown, true},
                            {"Out", "Hidden"}}});
}

/// The AR badge nods, to draw the eye.
std::shared_ptr<AnimatorController> BadgeAnimation() {
    const auto drive = [](SceneObject& badge, float time) {
        // Swings 10 degrees to either side. The sine is zero at the start and at the end, so the
        // loop closes without a jump.
        badge.GetTransform().SetLocalEulerAngles({0, 0, 10 * std::sin(2 * Pi * time)});
    };
    return std::make_shared<AnimatorController>(AnimatorController{{{{.name = "Nod", .length = 2}, true, {}, drive}}});
}

struct Tile {
    Ref<Button> button;
    Ref<UiImage> picture;
    Ref<Label> caption;
};

Tile BuildTile(std::string name, RectTransform& card, float side, UI::ThemeColor color, std::string_view icon,
               std::string captionName) {
    const auto face = Card(std::move(name), card, CardRadius - Grid);
    face->gradient = Gradient{.to = Color::FromHex(0xF4D8D8)};
    Themed(face, color);
    // `side` is -1 or 1. With a Margin of 16 and a Grid of 8, say, the centre lies 254 - 16 - 4 -
    // 104 = 130 from the middle. The tiles then leave a gap of 52 between them, enough for the 46
    // of the word in the middle.
    RectOf(face).Place(Anchor::Top, {side * (CardSize.x / 2 - Margin - Grid / 2 - TileSize.x / 2), -84}, TileSize);
    // Braces are evaluated from left to right, so the icon is created before the caption and lies
    // behind it.
    const Tile tile{face->Owner().AddComponent<Button>(), Icon(RectOf(face), icon, 120, Palette::Ink),
                    Text(std::move(captionName), RectOf(face), BodySize + 1, FontWeight::ExtraBold, Palette::Ink)};
    RectOf(tile.picture).SetAnchoredPosition({0, 32});
    RectOf(tile.caption).Place(Anchor::Bottom, {0, Margin}, {TileSize.x - Margin, 60});
    return tile;
}

void BuildShareChoice(const MainScene& scene) {
    UI::WardrobeGUI& wardrobe = *scene.wardrobe;
    // A sibling made before the panel, so it dims the screens behind the card but not the card
    // itself.
    const auto block = Card("Panel_Sharing_Block", scene.screenSpace, 0);
    block->color = Color::Black.WithAlpha(0.66f);

    RectTransform& area = *Area("Panel_Sharing", scene.screenSpace);
    wardrobe.cgSharingPanel = area.Owner().AddComponent<CanvasGroup>();
    wardrobe.cgSharingPanel->alpha = 0;
    // The panel starts unseen and lets presses through until it is shown; with an alpha of 0 alone
    // it would still catch them.
    wardrobe.cgSharingPanel->interactable = wardrobe.cgSharingPanel->blocksPointer = false;
    const auto panel = wardrobe.arSharingPanelController = area.Owner().AddComponent<ARSharingPanelController>();
    panel->popupGUI = scene.shell->PopupGUI;
    panel->panelBlock = block->Owner();
    const auto dimmed = block->Owner().AddComponent<Button>();
    // Keeps the full-screen shade from shrinking under the finger like an ordinary button.
    dimmed->pressedScale = 1;
    dimmed->onClick.Add(panel.Get(), &ARSharingPanelController::OnClickDimmedSharePanel);

    // Clear of the title bar.
    area.Stretch({.top = 72});
    // PanelAnimation looks this child up by the name "Card", so both places have to change
    // together.
    RectTransform& card = RectOf(Card("Card", area)).Place(Anchor::Center, {}, CardSize);
    panel->cgChoices = card.Owner().AddComponent<CanvasGroup>();
    panel->animSharingPanel = area.Owner().AddComponent<Animator>(PanelAnimation());
    panel->headerText = Text("Text_How_do_you_want_to_share", card, TitleSize, FontWeight::ExtraBold);
    RectOf(panel->headerText).Place(Anchor::Top, {0, -Margin}, {CardSize.x - 3 * Margin, 56});
    panel->orText = Text("Text_OR", card, BodySize - 2, FontWeight::SemiBold, Palette::SoftText);
    // The box is just 46 wide, so a longer word runs over its edge instead of breaking.
    panel->orText->wraps = false;
    RectOf(panel->orText).Place(Anchor::Top, {0, -84}, {46, TileSize.y});

    const Tile quick = BuildTile("Button_Quick_Share", card, -1, Palette::Selection, "QuickShare", "Text_Quick_Share");
    wardrobe.enableDefaultShareButton = quick.button;
    panel->quickShareText = quick.caption;

    const Tile real = BuildTile("Button_AR_Sharing", card, 1, Palette::Accent, "ARCube", "Text_Real_World");
    // One button with two holders: the wardrobe and the panel's controller.
    wardrobe.enableARShareButton = panel->buttonSupported = real.button;
    panel->realWorldText = real.caption;
    panel->imageAR = real.picture;
    panel->spriteNotSupported = Resources::Load<Sprite>("UI/Pictures/ARNotSupported");
    panel->arImage = Fill("Image_AR", RectOf(real.button), Color::White, Shape::Round);
    RectOf(panel->arImage).Place(Anchor::TopRight, Vector2(-Grid), Vector2(44));
    RectOf(panel->arImage).SetPivot(Anchor::Center);
    // With the pivot in the middle, the badge nods about its centre, and the position now means
    // that centre. 30 from the corner, less half of 44, leaves 8 to the tile's edges.
    RectOf(panel->arImage).SetAnchoredPosition(Vector2(-30));
    Icon(RectOf(panel->arImage), "Camera", 28, Palette::Ink);
    panel->arButtonAnimator = panel->arImage->Owner().AddComponent<Animator>(BadgeAnimation());
    panel->notSupportedText = Text("Text_Not_Supported", RectOf(real.button), 16, FontWeight::Bold, Palette::Ink);
    RectOf(panel->notSupportedText).Place(Anchor::Top, {0, -4}, {TileSize.x - Margin, 24});

    wardrobe.cancelSharing = RoundButton("Button_Cancel_Sharing", card, "Close", Tone::Quiet);
    RectOf(wardrobe.cancelSharing).Place(Anchor::Bottom, {0, Margin + 6}, Vector2(ButtonHeight));
}

}  // namespace

void BuildARScreens(const MainScene& scene) {
    BuildShareChoice(scene);

    const auto object = SceneObject::Create("ARManager");
    scene.wardrobe->cameraPermissions = object->AddComponent<AR::CamerasPermissionController>();
    const auto manager = scene.wardrobe->arManager = object->AddComponent<AR::ARManager>();
    manager->arControllerTemplate = Template(BuildARView);
    manager->cgAvatarMasterHook = scene.shell->WorldCanvasGroup;
    manager->arRuntime = SceneObject::Create("AR Session", object->GetTransform())->AddComponent<ArSession>();
    // The session stays off while the scene is built, so AR does not start with the app.
    manager->arRuntime->SetEnabled(false);
    // The screens keep running, unseen.
    manager->arToggle.Add([scene](bool shown) {
        // The lambda holds its own copy of `scene`, because it runs long after the reference
        // passed in here may be gone. It switches the canvas and camera components, not their
        // objects.
        scene.screenSpace->Owner().GetComponent<Canvas>()->SetEnabled(shown);
        scene.shell->TurnGraphcElements(shown);
        scene.stage.worldspaceViewCamera->SetEnabled(shown);
    });
}

}  // namespace PLIX::AB
