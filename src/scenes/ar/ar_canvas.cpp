/*
 * Builds the canvas of the AR view in code and hands its parts to an ARCanvasController.
 * BuildARCanvas makes one master group and hangs the panels below it: those for scaling, taking
 * and viewing a photo come twice, once upright and once wide, while the search panel, the dialogs
 * and the corner buttons are shared. Elements are created from back to front, so the order of the
 * calls is part of the layout. Sizes are read while building, so a parent has to be placed before
 * its lines of text are made.
 */
#include "ar/ar_canvas_controller.h"
#include "scenes/ar/ar_screens.h"
#include "scenes/kit.h"

namespace PLIX::AB {

using namespace Kit;
using namespace AR;

namespace {

constexpr int CanvasOrder = 10;
/// Behind words that stand over the camera image.
constexpr Color Smoke = Palette::Ground.WithAlpha(0.72f);
/// From the screen's edge to a control.
constexpr float Edge = 1.5f * Margin;
constexpr float MainButtonSize = 84;
constexpr float DialogWidth = 476;

// The CanvasGroup gives the controller a single handle on the whole panel, for its alpha as well
// as its input.
Ref<CanvasGroup> Panel(std::string name, Ref<Transform> parent) {
    return Area(std::move(name), parent)->Owner().AddComponent<CanvasGroup>();
}

// Finds the label that the button builder made, so the controller can change the words without
// knowing the button's inner structure.
Ref<Label> LabelOf(Ref<Button> button) { return button->Owner().GetComponentInChildren<Label>(); }

/// A line of text that hangs this far below the top of its parent.
Ref<Label> Line(std::string name, RectTransform& parent, float top, float height, bool title) {
    const auto label = title ? Text(std::move(name), parent, TitleSize, FontWeight::ExtraBold)
                             : Text(std::move(name), parent, BodySize, FontWeight::Regular, Palette::SoftText);
    // The width is worked out once from the parent's present size, so the parent must be placed
    // before this call and later resizing does not reach the line. Upwards is positive, hence the
    // minus: a top of 12 becomes an offset of -12.
    RectOf(label).Place(Anchor::Top, {0, -top}, {parent.Size().x - 2 * Margin, height});
    return label;
}

/// Its disc is a mid grey, on which the icon shows in white and in black.
Ref<Button> CornerButton(std::string name, RectTransform& parent, std::string_view icon, Vector2 corner, float inset) {
    const auto button = RoundButton(std::move(name), parent, icon, Tone::Quiet, TouchSize + 4);
    button->GetImage()->color = Color::FromHex(0x8C8589);
    // Drops the tone's gradient, so that the flat grey stands alone.
    button->GetImage()->gradient.reset();
    // Turns the corner into a direction that points inwards. With an inset of 20, the top left
    // corner (0, 1) gives (20, -20) and the top right (1, 1) gives (-20, -20).
    RectOf(button).Place(corner, (1.0f - 2.0f * corner) * inset, Vector2(TouchSize + 4));
    return button;
}

/// The big round button: at the bottom of an upright screen, under the right thumb on a wide one.
Ref<Button> MainButton(std::string name, RectTransform& panel, std::string_view icon, bool wide) {
    const auto button = RoundButton(std::move(name), panel, icon, Tone::Accent, MainButtonSize);
    RectOf(button).Place(wide ? Anchor::Right : Anchor::Bottom, wide ? Vector2(-Margin, 0) : Vector2(0, Edge),
                         Vector2(MainButtonSize));
    return button;
}

void BuildLookingPanel(ARCanvasController& canvas, RectTransform& master) {
    canvas.cgLookingForSurface = Panel("Panel_LookingForSurface", master);
    RectTransform& panel = RectOf(canvas.cgLookingForSurface);
    RectTransform& sight = RectOf(Fill("Sight", panel, Palette::Ground.WithAlpha(0.45f), CardRadius));
    // The frame is sized in the argument, before the icon goes in. 136 against 112 leaves 12 on
    // each side.
    Icon(sight.Place(Anchor::Center, {}, Vector2(136)), "Scan", 112);
    RectTransform& words = RectOf(Fill("Words", panel, Smoke, CardRadius));
    words.Place(Anchor::Bottom, {0, Edge}, {DialogWidth, 108});
    // The title takes 12 to 56 of the box's 108, and the line below it 54 to 94, so the text stays
    // 14 clear of the lower edge.
    canvas.textSurfaceDetectionLookingForPlacement =
        Line("Text_Surface_Detection_Looking_For_Placement", words, 12, 44, true);
    canvas.textSurfaceDetectionAidInfo = Line("Text_Surface_Detection_Aid_Info", words, 54, 40, false);

    // A child of the master and not of the panel above, so hiding that panel leaves the ring in
    // view.
    const auto ring = canvas.imageLoadInitialization = Fill("Image_Load", master, Color::White, Shape::Round);
    RectOf(ring).Place(Anchor::Center, {}, Vector2(112));
    ring->shape.outline = 10;
    // With the outline of 10, the radial fill draws an arc that can grow into a full ring.
    ring->fillMethod = FillMethod::Radial;
    Themed(ring, Palette::Accent);
}

Ref<Slider> BuildSlider(std::string name, RectTransform& bar, bool vertical) {
    // The insets along the slider and across it.
    const auto insets = [vertical](float along, float across) {
        return vertical ? Insets{across, along, across, along} : Insets{along, across, along, across};
    };
    const auto touch = Card(std::move(name), bar, 0);
    touch->color = Color::Clear;
    // Leaves 76 free at both ends of the bar for the round buttons. A bar of 420 keeps a touch
    // area of 268, which is as wide as the bar and so far easier to hit than the visible track.
    RectOf(touch).Stretch(insets(76, 0));
    const auto slider = touch->Owner().AddComponent<Slider>();
    slider->vertical = vertical;

    RectTransform& track = RectOf(Fill("Track", RectOf(touch), Color::White.WithAlpha(0.3f), Shape::Round));
    // Across, 33 on both sides of 76 leave a track 10 thick. Along, 18 is half the handle's 36, so
    // a handle centred on the track's end just reaches the end of the touch area.
    track.Stretch(insets(18, 33));
    const auto fill = Fill("Fill", track, Color::White, Shape::Round);
    Themed(fill, Palette::Selection);
    slider->fill = RectOf(fill);
    slider->handle = RectOf(Fill("Handle", track, Color::White, Shape::Round)).Place(Anchor::Center, {}, Vector2(36));
    return slider;
}

// Both layouts live under the same master, so `twin` is added to the names to keep them apart.
void BuildScalingPanel(ARLayout& layout, RectTransform& master, bool wide, const std::string& twin) {
    layout.cgScaling = Panel("Panel_PositioningScalingRotation" + twin, master);
    RectTransform& panel = RectOf(layout.cgScaling);
    RectTransform& bar = RectOf(Fill("ScaleBar", panel, Smoke, Shape::Round));
    if (wide) {
        bar.Place(Anchor::Left, {Edge, 0}, {76, 420});
    } else {
        // Stands above the main button, which begins at Edge and is MainButtonSize high, with one
        // Margin between them.
        bar.Place(Anchor::Bottom, {0, Edge + MainButtonSize + Margin}, {DialogWidth, 76});
    }
    layout.sliderScale = BuildSlider("Slider_Scale" + twin, bar, wide);
    const auto endButton = [&](const std::string& name, std::string_view icon, Vector2 end) {
        const auto button = RoundButton(name + twin, bar, icon, Tone::Light);
        // `end` is the anchor at one end of the bar, and the offset leads inwards from it: Left
        // (0, 0.5) gives (Grid, 0), and Top (0.5, 1) gives (0, -Grid).
        RectOf(button).Place(end, (1.0f - 2.0f * end) * Grid, Vector2(ButtonHeight));
        return button;
    };
    layout.buttonScaleSmall = endButton("Button_Small", "ScaleDown", wide ? Anchor::Bottom : Anchor::Left);
    layout.buttonScaleBig = endButton("Button_Big", "ScaleUp", wide ? Anchor::Top : Anchor::Right);
    layout.readyScale = MainButton("Button_Ready_Scale" + twin, panel, "Done", wide);
}

void BuildTakingPanel(ARLayout& layout, RectTransform& master, bool wide, const std::string& twin) {
    layout.cgTakingPhoto = Panel("Panel_TakingPhoto" + twin, master);
    RectTransform& panel = RectOf(layout.cgTakingPhoto);
    layout.imageMask = Fill("Image_Mask" + twin, panel, Color::Clear);
    // Opening and frame start at size zero. The code that holds the layout has to size them, and
    // their children follow through their stretching.
    RectTransform& opening = RectOf(layout.imageMask).Place(Anchor::Center, {}, {});

    // A band round the opening, wide enough for any screen.
    constexpr float reach = 700;
    // The radius is the band's thickness plus Grid, so taking the thickness off again leaves the
    // opening with corners of radius Grid.
    layout.imageBlackRect = Fill("Image_BlackBG" + twin, opening, Color::Black.WithAlpha(0.55f), reach + Grid);
    layout.imageBlackRect->shape.outline = reach;
    // Reaches out by as much as the band is thick. An opening 300 wide gets a rectangle of 1700,
    // and 700 of band on either side leaves those 300 free.
    RectOf(layout.imageBlackRect).Stretch(Insets::All(-reach));

    layout.imageFrame = Fill("Image_Frame" + twin, panel, Color::Clear);
    RectTransform& frame = RectOf(layout.imageFrame).Place(Anchor::Center, {}, {});
    layout.imageTakingPhotoBorder = Fill("Image_Border" + twin, frame, Color::White, Margin);
    layout.imageTakingPhotoBorder->shape.outline = 7;

    layout.textAvatarNotInView = Text("Text_AvatarNotInView" + twin, frame, TitleSize, FontWeight::ExtraBold);
    RectOf(layout.textAvatarNotInView).Stretch(Insets::All(4 * Margin));
    layout.takePhoto = MainButton("Button_Take_Photo" + twin, panel, "Camera", wide);
}

void BuildTakenPanel(ARLayout& layout, RectTransform& master, bool wide, const std::string& twin) {
    layout.cgTakenPhoto = Panel("Panel_TakenPhoto" + twin, master);
    RectTransform& panel = RectOf(layout.cgTakenPhoto);
    Fill("Ground", panel, Palette::Ground);

    RectTransform& print = RectOf(Fill("Print", panel, Color::White, Edge));
    // Print and words must not meet. Upright, the print ends at 62 - 208 = -146 and the words
    // begin at -250 + 88 = -162. On a wide screen the print ends at -150 + 186 = 36 and the words
    // begin at 196 - 155 = 41.
    print.Place(Anchor::Center, wide ? Vector2(-150, -12) : Vector2(0, 62), Vector2(wide ? 372 : 416));
    layout.imagePhoto = Area("Image_Photo" + twin, print)->Stretch(Insets::All(10)).Owner().AddComponent<RawImage>();
    // The photo lies 10 inside the print, so 10 less radius keeps both corners concentric and the
    // white rim even.
    layout.imagePhoto->shape.cornerRadius = Edge - 10;

    RectTransform& words = *RectTransform::Create("Words", panel);
    words.Place(Anchor::Center, wide ? Vector2(196, -12) : Vector2(0, -250),
                wide ? Vector2(310, 216) : Vector2(500, 176));
    layout.textTakenPhotoHeader = Line("Text_Taken_Photo_Header" + twin, words, 0, 48, true);
    // The wide layout has a narrower column, 310 against 500, so its message gets more height for
    // extra lines.
    layout.textTakenPhotoMsg = Line("Text_Taken_Photo_Message" + twin, words, 48, wide ? 84 : 48, false);
    const Vector2 size{256, ButtonHeight + 4};
    layout.confirmPhoto = PillButton("Button_Confirm_Photo" + twin, words, Tone::Accent, size, "Share");
    RectOf(layout.confirmPhoto).Place(Anchor::Bottom, {}, size);
    layout.textTakenPhotoButtonConfirmShare = LabelOf(layout.confirmPhoto);
}

/// A card over the dimmed camera image, the same for both layouts. Its words start this far below its top.
constexpr float DialogWords = 212;

// The shade is made first and lies behind the card. It belongs to the panel's group, so both fade
// together.
RectTransform& Dialog(Ref<CanvasGroup> panel, float height) {
    Fill("Dim", RectOf(panel), Color::Black.WithAlpha(0.6f));
    return RectOf(Card("Card", RectOf(panel))).Place(Anchor::Center, {}, {DialogWidth, height});
}

void AddPicture(RectTransform& card, const std::string& name) {
    // With 180 below a gap of Edge, the picture has to end above DialogWords, where the text
    // starts.
    RectOf(Picture("Picture", card, "UI/Pictures/" + name, 180)).Place(Anchor::Top, {0, -Edge}, Vector2(180));
}

/// `side` is -1 or 1 for one of two buttons, and 0 for the only one.
Ref<Button> DialogButton(std::string name, RectTransform& card, Tone tone, float side) {
    // Two buttons share the card's width less Edge at both sides and one Margin between them. With
    // a Margin of 16, say, Edge is 24 and each button is (476 - 48 - 16) / 2 = 206 wide, centred
    // 111 from the middle.
    const Vector2 size{side == 0 ? 260 : (DialogWidth - 2 * Edge - Margin) / 2, ButtonHeight};
    const auto button = PillButton(std::move(name), card, tone, size);
    RectOf(button).Place(Anchor::Bottom, {side * (size.x + Margin) / 2, Edge}, size);
    return button;
}

// Serves both kinds of account. `account` goes into the names of the panel and its buttons, so the
// two copies can be told apart.
ARLoginPanel BuildLoginPanel(RectTransform& master, const std::string& account) {
    ARLoginPanel panel{.group = Panel("Panel_" + account, master)};
    RectTransform& card = Dialog(panel.group, 448);
    const auto disc = Fill("Disc", card, Color::White, Shape::Round);
    Themed(disc, Palette::Glow);
    RectOf(disc).Place(Anchor::Top, {0, -Edge}, Vector2(180));
    panel.imageUserProfile = RectTransform::Create("Image_User_Profile", RectOf(disc))
                                 ->Place(Anchor::Center, {}, Vector2(250))
                                 .Owner()
                                 .AddComponent<RawImage>();
    // At 250 the picture overhangs its disc of 180, so it must not take presses meant for
    // something else.
    panel.imageUserProfile->blocksPointer = false;
    panel.textHeader = Line("Text_Header", card, DialogWords, 48, true);
    panel.textGetYourParents = Line("Text_Message", card, DialogWords + 48, 92, false);
    panel.confirmLogin = DialogButton("Button_Login_" + account, card, Tone::Quiet, -1);
    panel.confirmSignUp = DialogButton("Button_SignUp_" + account, card, Tone::Accent, 1);
    panel.textButtonLogin = LabelOf(panel.confirmLogin);
    panel.textButtonSignUp = LabelOf(panel.confirmSignUp);
    panel.exitButton = CornerButton("Button_Exit_" + account, card, "Close", Anchor::TopRight, Margin);
    return panel;
}

void BuildNotices(ARCanvasController& canvas, RectTransform& master) {
    canvas.cgVPCRevokedInfo = Panel("Panel_VPCRevokedInfo", master);
    RectTransform& revoked = Dialog(canvas.cgVPCRevokedInfo, 448);
    AddPicture(revoked, "SharingNotAllowed");
    canvas.textOfflimits = Line("Text_Header", revoked, DialogWords, 48, true);
    canvas.textSorryBuddy = Line("Text_Message", revoked, DialogWords + 52, 44, false);
    // Message and advice are boxes of 44 set 40 apart, from 264 and from 304, so the two lines
    // read as one block.
    canvas.textTalkToParents = Line("Text_Advice", revoked, DialogWords + 92, 44, false);
    canvas.vpcRevokedInfoOK = DialogButton("Button_Revoked_OK", revoked, Tone::Accent, 0);
    canvas.textButtonOK = LabelOf(canvas.vpcRevokedInfoOK);

    canvas.cgARWarning = Panel("Panel_ARWarning", master);
    RectTransform& warning = Dialog(canvas.cgARWarning, 424);
    AddPicture(warning, "LookAround");
    canvas.textArWarning = Line("Text_Message", warning, DialogWords, 116, true);
    // Built as a title because body lines come in the soft text colour. Size and weight are then
    // set by hand, as this is a longer text that has to fit 116.
    canvas.textArWarning->fontSize = BodySize + 3;
    canvas.textArWarning->weight = FontWeight::Bold;
    canvas.arWarningConfirm = DialogButton("Button_Warning_Confirm", warning, Tone::Accent, 0);
    canvas.textArWarningButton = LabelOf(canvas.arWarningConfirm);
    canvas.exitButtonArWarning = CornerButton("Button_Exit_Warning", warning, "Close", Anchor::TopRight, Margin);
}

}  // namespace

void BuildARCanvas(Transform& view) {
    RectTransform& root = *Overlay("ARCanvas", view, CanvasOrder);
    ARCanvasController& canvas = *root.Owner().AddComponent<ARCanvasController>();
    canvas.arCanvas = root.Owner().GetComponent<Canvas>();
    canvas.canvasScaler = root.Owner().GetComponent<CanvasScaler>();
    canvas.cgMaster = Panel("Master", root);
    RectTransform& master = RectOf(canvas.cgMaster);

    BuildLookingPanel(canvas, master);
    // Both layouts are built up front, and `wide` doubles as the index: 0 is upright, 1 is wide.
    // The three builders need the same signature to share this loop.
    for (const bool wide : {false, true}) {
        for (const auto build : {BuildScalingPanel, BuildTakingPanel, BuildTakenPanel}) {
            build(canvas.layouts[wide], master, wide, wide ? "_Tablet" : "");
        }
    }
    canvas.playAccLogin = BuildLoginPanel(master, "PlayAcc");
    canvas.emailPlusAccLogin = BuildLoginPanel(master, "EmailPlusAcc");
    BuildNotices(canvas, master);

    // Made after the panels and dialogs, so the corner buttons lie over them and stay within
    // reach.
    canvas.backButton = CornerButton("Button_Back", master, "Back", Anchor::TopLeft, Edge);
    canvas.exitButton = CornerButton("Button_Exit", master, "Close", Anchor::TopRight, Edge);
    // Relies on the button builder naming its picture "Icon". The controller gets these images so
    // that it can change them apart from the disc.
    canvas.imageBackButton = RectOf(canvas.backButton).Find("Icon")->Owner().GetComponent<UiImage>();
    canvas.imageExitMainButton = RectOf(canvas.exitButton).Find("Icon")->Owner().GetComponent<UiImage>();
    // Has to stay the last child of the master, since it covers everything else when it fades in.
    canvas.cgBlackPanel = Fill("Panel_Black", master, Color::Black)->Owner().AddComponent<CanvasGroup>();
}

}  // namespace PLIX::AB
