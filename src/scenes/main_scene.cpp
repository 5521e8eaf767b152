/*
 * Builds the main scene and links its parts. A MainScene value gathers the stage, the shell, the
 * shared canvas and the wardrobe, and is passed from builder to builder. The order matters: the
 * wardrobe copies the camera and the popups from the shell, and the action bar, item picker and
 * share panel in turn need the wardrobe. The camera is joined to the finished screens last.
 */
#include "scenes/main_scene.h"

#include "engine/io/resources.h"
#include "frame/enums.h"
#include "scenes/ar/ar_screens.h"
#include "scenes/kit.h"
#include "scenes/picker_scene.h"
#include "scenes/popup_panels.h"
#include "scenes/slot_template.h"
#include "screens/picker/item_gui.h"
#include "screens/wardrobe/share_avatar_panel_controller.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/widgets.h"

namespace PLIX::AB {

using namespace Kit;

namespace {

/// The overlay canvases, from the back.
enum Order { Screens, Header, Waiting, Popups = 100 };

Ref<CanvasGroup> AddGroup(Ref<Transform> transform) { return transform->Owner().AddComponent<CanvasGroup>(); }

void BuildHeader(UI::ZavureZezorodGUI& shell) {
    const auto header = Overlay("HeaderUI", shell.GetTransform(), Header);
    shell.HeaderCanvasGroup = AddGroup(header);
    // Neither bar is placed here: Fill stretches both over the canvas, and the shell keeps their
    // rectangles. They block the pointer so that a touch on them does not reach the screens
    // behind.
    const auto bar = [&](std::string name) -> RectTransform& {
        const auto image = Fill(std::move(name), header, Palette::Ground);
        image->blocksPointer = true;
        return RectOf(image);
    };
    shell.StatusBarRectT = bar("StatusBar");
    shell.NavigationBarRectT = bar("NavigationBar");
    shell.ElementsToHide = {shell.StatusBarRectT, shell.NavigationBarRectT};

    const auto title = Text("TopBarText", shell.NavigationBarRectT, TitleSize, FontWeight::ExtraBold);
    title->wraps = false;
    // Each side keeps 2 * 16 + 52 = 84 free, which is a button with a margin on both sides of it.
    // The left has the same inset although its side is empty here, which keeps the title in the
    // middle of the bar.
    shell.TopBarTextT = RectOf(title).Stretch({.left = 2 * Margin + TouchSize, .right = 2 * Margin + TouchSize});

    shell.DoneButton = RoundButton("DoneButton", shell.NavigationBarRectT, "Done", Tone::Accent, TouchSize);
    RectOf(shell.DoneButton).Place(Anchor::Right, {-Margin, 0}, Vector2(TouchSize));
    shell.DoneButton->onClick.Add(&shell, &UI::ZavureZezorodGUI::DoneButtonHandler);
}

// Both anchors lie on the parent's bottom edge, so a top inset of -104 puts the bar's upper edge
// 104 above it. Needs the wardrobe and its rectangle to be set already.
void BuildActionBar(const MainScene& scene, float height) {
    RectTransform& bar = Area("ActionBar", scene.shell->WardrobeFullRectT)->Stretch({.top = -height}, {0, 0}, {1, 0});
    scene.shell->MainCanvasGroup = AddGroup(bar);

    // Two buttons of 246 and a gap of 16 take 508 of the 540 units of a narrow screen, leaving 16
    // at each side.
    const Vector2 size{246, IsTablet() ? TouchSize : ButtonHeight + 4};
    for (const AvatarType type : {AvatarType::Brickling, AvatarType::Puppet}) {
        // This one word also picks the icon, the text and the kind of avatar to create, so
        // renaming an enumerator affects all of them.
        const std::string figure = EnumName(type);
        const auto button = PillButton("New" + figure + "Button", bar, Tone::Selection, size, "New" + figure);
        // The centres lie at -131 and 131, so the buttons span -254 to -8 and 8 to 254.
        RectOf(button).SetAnchoredPosition({(type == AvatarType::Puppet ? 1 : -1) * (size.x + Margin) / 2, 4});
        // The object's name doubles as the key of its text, so renaming the button needs a
        // matching entry in the texts.
        Localize(button->Owner().GetComponentInChildren<Label>(), "GUI/" + button->Name());
        // Captures copies, because the scene value is a local of BuildMainScene and is gone by the
        // time someone presses the button.
        button->onClick.Add([wardrobe = scene.wardrobe, figure] { wardrobe->CreateNewRandomAvatar(figure); });
    }
}

// Fills in scene.wardrobe, which the later builders read, and so takes the scene by a reference it
// can change.
void BuildWardrobe(MainScene& scene) {
    UI::ZavureZezorodGUI& shell = *scene.shell;
    shell.WardrobeFullRectT = Area("WardrobeFullRect", scene.screenSpace);
    shell.WardrobeCanvasGroup = AddGroup(shell.WardrobeFullRectT);
    shell.WardrobeGUI = scene.wardrobe = shell.WardrobeFullRectT->Owner().AddComponent<UI::WardrobeGUI>();

    UI::WardrobeGUI& wardrobe = *scene.wardrobe;
    // Switched off before its fields are filled; enabling it is left to other code.
    wardrobe.SetEnabled(false);
    wardrobe.AvatarGUI = shell;
    wardrobe.PopupGUI = shell.PopupGUI;
    wardrobe.AvatarCamera = shell.AvatarCamera;
    wardrobe.SmoothFactor = 5;
    wardrobe.WardrobeFullRect = shell.WardrobeFullRectT;
    // These wrap the functions that build a slot and a shadow, so neither is made at this point.
    wardrobe.AvatarSlotTemplate = Template(BuildAvatarSlot);
    wardrobe.AvatarShadowTemplate = Template(BuildAvatarShadow);
    wardrobe.EnabledShareButtonSprite = wardrobe.defaultShareSprite = Sprite::Of(Texture::White());
    // Has no parent, so it stands in the world and not on a canvas. Its own group lets the shell
    // treat the avatars apart from the screens.
    wardrobe.AvatarMasterHook = SceneObject::Create("AvatarMasterHook")->GetTransform();
    shell.WorldCanvasGroup = AddGroup(wardrobe.AvatarMasterHook);

    // Used for both the scroll area's bottom and the action bar's height, so the two meet without
    // overlapping.
    const float barHeight = IsTablet() ? 72 : 104;
    wardrobe.WardrobeScrollAreaRect =
        Area("WardrobeScrollArea", shell.WardrobeFullRectT)->Stretch({.bottom = barHeight});
    BuildActionBar(scene, barHeight);
}

/// Shows the middle of the picture, in a white frame like a photograph's.
Ref<RawImage> BuildPhoto(RectTransform& place) {
    constexpr float border = 10;
    // The room is inset by the border that the frame later reaches outwards, so the frame stays
    // within the given place.
    const auto photo = Area("Photo", Area("PhotoRoom", place)->Stretch(Insets::All(border)));
    const auto shape = photo->Owner().AddComponent<AspectFitter>();
    shape->aspectMode = AspectMode::FitInParent;
    // Width over height: at 0.8, a photo 400 high is 320 wide.
    shape->aspectRatio = IsTablet() ? 0.9f : 0.8f;

    RectTransform& window = RectOf(Fill("Window", photo, Palette::Surface));
    // Cuts off what the picture below lets stick out of the window.
    window.Owner().AddComponent<RectMask>();
    // On a wide screen the wardrobe enlarges the picture, which would cut a tall hat off.
    const Vector2 inset(IsTablet() ? 0.08f : 0);
    // On a wide screen the lens spans 0.08 to 0.92 of the window, 84 percent each way. On a narrow
    // one it fills the window.
    RectTransform& lens = Area("Lens", window)->Stretch({}, inset, 1.0f - inset);
    const auto image = Area("AvatarImage", lens)->Owner().AddComponent<RawImage>();
    // Covers the whole lens and overhangs it along one direction, where a picture merely fitted
    // inside would leave empty strips.
    image->Owner().AddComponent<AspectFitter>()->aspectMode = AspectMode::EnvelopeParent;

    const auto frame = Fill("Frame", photo, Color::White, 3 * border);
    // One unit wider than the distance the frame reaches out, so it overlaps the photo's edge and
    // no gap shows between them.
    frame->shape.outline = border + 1;
    RectOf(frame).Stretch(Insets::All(-border));
    return image;
}

// Builds the panel for one of two layouts, chosen once, and leaves it inactive. Needs the
// wardrobe, which receives the panel's controller.
void BuildSharePanel(const MainScene& scene) {
    RectTransform& area = RectOf(Fill(UI::WardrobeGUI::SHARE_AVATAR, scene.screenSpace, Palette::Ground));
    area.Owner().GetComponent<UiImage>()->blocksPointer = true;
    const auto panel = area.Owner().AddComponent<UI::ShareAvatarPanelController>();
    scene.shell->ShareAvatarPanelRectT = area;
    scene.wardrobe->defaultSharingPanelController = panel;

    // The words and buttons stand below the picture, or beside it.
    const bool beside = IsTablet();
    // The size of the block of words and buttons. The heights, offsets and widths below are fitted
    // to it, so they have to change together.
    const Vector2 column{beside ? 312 : 480, beside ? 330 : 262};
    RectTransform& picture = *Area("Picture", area);
    RectTransform& words = *RectTransform::Create("Words", area);
    if (beside) {
        // On a canvas 720 wide the picture's share ends at 374, and the words, centred at 0.76,
        // span about 391 to 703.
        picture.Stretch({.left = Margin, .bottom = 2 * Margin, .top = Margin}, {0.04f, 0}, {0.52f, 1});
        words.Place({0.76f, 0.5f}, {}, column).SetPivot(Anchor::Center);
    } else {
        // The insets run left, bottom, right, top. The bottom one is 262 + 40 = 302, while the
        // words reach up to 24 + 262 = 286, which leaves a margin of 16 between them.
        picture.Stretch({2 * Margin, column.y + 2.5f * Margin, 2 * Margin, Margin});
        words.Place(Anchor::Bottom, {0, 1.5f * Margin}, column);
    }
    panel->avatarImage = BuildPhoto(picture);

    panel->text2 = Text("Text2", words, TitleSize - 2, FontWeight::ExtraBold);
    RectOf(panel->text2).Place(Anchor::Top, {}, {column.x, beside ? 72 : 44});
    panel->text3 = Text("Text3", words, BodySize - 1, FontWeight::Regular, Palette::SoftText);
    // Beside the picture this text ends 168 below the top, and the upper button starts at 330 -
    // 136 = 194. Below the picture the figures are 108 and 262 - 136 = 126. A taller text would
    // run into the button.
    RectOf(panel->text3).Place(Anchor::Top, {0, beside ? -76 : -44}, {column.x, beside ? 92 : 64});

    const auto button = [&](std::string name, Tone tone, const char* icon, Vector2 anchor, float y, float width) {
        const auto made = PillButton(std::move(name), words, tone, {width, ButtonHeight}, icon);
        RectOf(made).Place(anchor, {0, y}, {width, ButtonHeight});
        return made;
    };
    // Two buttons of this width and a margin fill the column: 232 each in 480, or 148 each in 312.
    const float half = (column.x - Margin) / 2;
    panel->randomizePoseButton = button("RandomizePoseButton", Tone::Selection, "Pose", Anchor::Bottom,
                                        ButtonHeight + Margin, beside ? column.x : 280);
    // The theme's sprite takes the place of the one named above. The lookup relies on PillButton
    // making a child called "Icon", which it does when an icon is named.
    Themed(RectOf(panel->randomizePoseButton).Find("Icon")->Owner().GetComponent<UiImage>(),
           UI::ThemeableImage::Source::RandomizePoseButton);
    panel->randomizePoseText = panel->randomizePoseButton->Owner().GetComponentInChildren<Label>();
    panel->cancelButton = button("CancelButton2", Tone::Quiet, "", Anchor::BottomLeft, 0, half);
    panel->confirmButton = button("ConfirmButton", Tone::Accent, "", Anchor::BottomRight, 0, half);
    area.Owner().SetActive(false);
}

// The small indicator starts hidden and lets touches through. The loading view stays active, so it
// covers the screens and stops touches from the start. It is made after the indicator and
// therefore lies over it.
void BuildWaitingViews(UI::ZavureZezorodGUI& shell) {
    const auto canvas = Overlay("LoadingUI", shell.GetTransform(), Waiting);

    const auto disc = Fill("MainLoadingIndicator", canvas, Palette::Ground.WithAlpha(0.8f), CardRadius);
    RectOf(disc).Place(Anchor::Center, {}, Vector2(112));
    Spinner("Spinner", RectOf(disc), 64);
    shell.MainLoadingIndicator = disc->Owner();
    shell.MainLoadingIndicator->SetActive(false);

    const auto view = Fill("LoadingView", canvas, Palette::Ground);
    view->blocksPointer = true;
    shell.LoadingViewGO = view->Owner();

    // The host's own picture takes the place of the logo.
    RectTransform& room = RectTransform::Create("Picture", RectOf(view))->Place(Anchor::Center, {0, 56}, Vector2(280));
    shell.LoadingViewAvatarImage = Area("AvatarImage", room)->Owner().AddComponent<RawImage>();
    shell.LoadingViewAvatarImage->texture = Resources::Load<Texture>("UI/Pictures/Logo");
    shell.LoadingViewAvatarImage->Owner().AddComponent<AspectFitter>()->aspectMode = AspectMode::FitInParent;

    RectTransform& track = RectOf(Fill("ProgressTrack", RectOf(view), Palette::Raised, Shape::Round));
    track.Place(Anchor::Center, {0, -128}, {280, 14});
    const auto progress = Fill("ProgressBar", track, Color::White, Shape::Round);
    // Starts empty; the component added next is there to move it.
    progress->fillAmount = 0;
    progress->Owner().AddComponent<UI::StartupProgressBar>();
    Themed(progress, Palette::Accent);

    const auto caption = Text("Caption", RectOf(view), BodySize, FontWeight::SemiBold, Palette::SoftText);
    RectOf(caption).Place(Anchor::Center, {0, -168}, {480, 40});
    Localize(caption, "GUI/Loading");
}

}  // namespace

// Each step uses what earlier ones stored in the scene or the shell, so moving a call can leave a
// later builder with an empty reference.
void BuildMainScene() {
    MainScene scene{.stage = BuildStage(), .shell = SceneObject::Create("UI")->AddComponent<UI::ZavureZezorodGUI>()};
    UI::ZavureZezorodGUI& shell = *scene.shell;
    shell.AvatarCamera = scene.stage.avatarCamera;
    // Has to come before BuildWardrobe, which copies this reference and would otherwise keep an
    // empty one.
    shell.PopupGUI = BuildPopups(shell.GetTransform(), Popups);
    scene.screenSpace = Overlay("ScreenSpaceUI", shell.GetTransform(), Screens);
    BuildHeader(shell);
    BuildWardrobe(scene);

    // The screens share one canvas, where later children are drawn over earlier ones. The picker's
    // area therefore lies above the wardrobe, and the share panel, made after it, above both.
    shell.ItemGUIRectT = Area("ItemGUIRect", scene.screenSpace);
    shell.ItemCanvasGroup = AddGroup(shell.ItemGUIRectT);
    // The shell and the wardrobe share this one picker.
    shell.ItemGUI = scene.wardrobe->ItemGUI = BuildItemPicker(scene);

    BuildARScreens(scene);
    BuildSharePanel(scene);
    BuildWaitingViews(shell);

    // The camera and the wardrobe refer to each other. The wardrobe took the camera while it was
    // being built, and the way back can be set now that the screens and their rectangles exist.
    AvatarCamera& camera = *scene.stage.avatarCamera;
    camera.avatarGUI = shell;
    camera.wardrobeGUI = scene.wardrobe;
    camera.wardrobeRectT = scene.wardrobe->WardrobeScrollAreaRect;
    camera.itemGUIRectT = shell.ItemGUIRectT;
}

}  // namespace PLIX::AB
