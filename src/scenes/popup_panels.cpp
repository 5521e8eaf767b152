/*
 * Builds the canvas of popups from a table with one row for each panel. BuildPanel lays out a card
 * with a picture and words, and AddWords ties the buttons to the action handlers of the ABPopupGUI
 * that owns the panels. The finished panels are inactive, wait below the screen and are gathered
 * in AllPopupPanels in the order of the table. Texts and the avatar's picture are left empty here.
 */
#include "scenes/popup_panels.h"

#include "scenes/kit.h"
#include "screens/picker/item_gui.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB {

using namespace Kit;
using Wardrobe = UI::WardrobeGUI;

namespace {

// The name becomes the name of the panel's object. A tone for the second button also changes the
// first: alone it is the accented one, beside another it turns light.
struct PanelKind {
    const char* name;
    const char* picture;  ///< None shows the avatar, which the caller supplies.
    std::optional<Tone> secondButton;
};

// A row that gives no tone leaves the optional empty and so gets a single button.
constexpr PanelKind Panels[] = {
    {Wardrobe::INTERNET_LOSS_FINISHED_EDIT, "Unsaved"},
    {UI::ItemGUI::INTERNET_LOSS_ITEM_CATEGORY, "ConnectionLost"},
    {UI::ItemGUI::INTERNET_LOSS_RANDOMIZING, "ConnectionLost"},
    {Wardrobe::INTERNET_LOSS_WARDROBE_OUTFIT, "ConnectionLost"},
    {Wardrobe::INTERNET_LOSS_NEW_AVATAR, "ConnectionLost"},
    {Wardrobe::INTERNET_LOSS_SET_PROFILE_AVATAR, "ConnectionLost"},
    {Wardrobe::INTERNET_LOSS_DELETE_AVATAR, "ConnectionLost"},
    {Wardrobe::MAX_AVATARS, "WardrobeFull"},
    {Wardrobe::DELETE_AVATAR, nullptr, Tone::Danger},
    {Wardrobe::DELETE_AVATAR_TABLET, nullptr, Tone::Danger},
    {Wardrobe::VPC_REVOKED_ON_SHARE, "SharingNotAllowed"},
    {Wardrobe::AR_NO_CAMERA_PERMISSION_PANEL, "CameraPermission", Tone::Accent},
    {"ARNotSupportedPanel", "ARNotSupported"},
};

constexpr float Padding = 3 * Grid;
constexpr float ColumnWidth = 400;
constexpr float TitleHeight = 48;
constexpr float MessageHeight = 96;
// Must equal the steps that AddWords takes downwards. BuildPanel sizes the card and centres the
// words with it before any of them exist.
constexpr float WordsHeight = TitleHeight + MessageHeight + Margin + ButtonHeight;

/// The title, the message and the buttons, downwards from `top`.
void AddWords(RectTransform& panel, const PanelKind& kind, UI::ABPopupGUI& popups, Vector2 top) {
    // Hangs a part below the current `top`, with x measured from the centre. `top` is captured by
    // reference, so it has to be lowered after each row and not before.
    const auto place = [&](Ref<Component> part, float x, Vector2 size) {
        RectOf(part).Place(Anchor::Center, top + Vector2(x, -size.y / 2), size);
    };
    const auto title = Text("Text1", panel, TitleSize, FontWeight::ExtraBold);
    title->wraps = false;
    place(title, 0, {ColumnWidth, TitleHeight});
    top.y -= TitleHeight;
    place(Text("Text2", panel, BodySize, FontWeight::Regular, Palette::SoftText), 0, {ColumnWidth, MessageHeight});
    top.y -= MessageHeight + Margin;

    const Vector2 size{kind.secondButton ? (ColumnWidth - Margin) / 2 : ColumnWidth * 0.7f, ButtonHeight};
    // Moves each of two buttons out by half its width and half the gap. If Margin were 16, they
    // would be 192 wide and 104 off centre, so their outer edges meet the column's at 200.
    const float aside = kind.secondButton ? (size.x + Margin) / 2 : 0;
    const auto first = PillButton("FirstButton", panel, kind.secondButton ? Tone::Light : Tone::Accent, size);
    first->onClick.Add(&popups, [&popups] { popups.FirstActionHandler(true); });
    place(first, -aside, size);
    // A panel with one button has no child named "SecondButton".
    if (!kind.secondButton) return;
    const auto second = PillButton("SecondButton", panel, *kind.secondButton, size);
    second->onClick.Add(&popups, [&popups] { popups.SecondActionHandler(true); });
    place(second, aside, size);
}

// A named picture is scaled by the height alone. Without a name, a backdrop and an empty image are
// made for the avatar.
void AddPicture(RectTransform& panel, const PanelKind& kind, Vector2 centre, Vector2 size) {
    if (kind.picture) {
        RectOf(Picture("Picture", panel, std::string("UI/Pictures/") + kind.picture, size.y))
            .SetAnchoredPosition(centre);
        return;
    }
    const auto backdrop = Fill("Backdrop", panel, Color::White, CardRadius - Grid);
    backdrop->gradient = Gradient{.to = Color::FromHex(0xA8B4D8)};
    Themed(backdrop, Palette::Glow);
    RectOf(backdrop).Place(Anchor::Center, centre, size);
    // A snapshot has empty room above and below the figure, and more of it on a phone.
    const float zoom = IsTablet() ? 1.1f : 1.18f;
    // Larger than the backdrop around the same centre, so the empty room of the snapshot spills
    // over its edges. On a phone 400 by 280 becomes 472 by about 330.
    RectTransform& outfit = RectTransform::Create("OutfitImage", panel)->Place(Anchor::Center, centre, size * zoom);
    outfit.Owner().AddComponent<RawImage>()->blocksPointer = false;
}

/// A panel is as large as the screen and waits just below it, so it slides to the screen's middle.
Ref<SceneObject> BuildPanel(const PanelKind& kind, UI::ABPopupGUI& popups) {
    // The anchors run from -1 to 0 in height, which is exactly one screen below the visible one.
    RectTransform& panel = RectTransform::Create(kind.name, popups.GetTransform())->Stretch({}, {0, -1}, {1, 0});
    RectTransform::Create("PanelTopBounds", panel)->Place(Anchor::Top, {}, {});
    RectTransform& card = RectOf(Card("Card", panel));

    // Compares the text. Two plain character pointers would be compared by address.
    if (std::string_view(kind.name) == Wardrobe::DELETE_AVATAR_TABLET) {
        const Vector2 picture{208, 300};
        // Picture and words lie side by side here, and the picture's 300 units set the height.
        // Each part is then moved from the centre until it meets its own end of the content.
        const Vector2 content{picture.x + Padding + ColumnWidth, picture.y};
        card.Place(Anchor::Center, {}, content + 2 * Padding);
        AddPicture(panel, kind, {(picture.x - content.x) / 2, 0}, picture);
        AddWords(panel, kind, popups, {(content.x - ColumnWidth) / 2, WordsHeight / 2});
    } else {
        const Vector2 picture{ColumnWidth, kind.picture ? 184 : 280};
        // Picture, gap and words are stacked. The picture is flush with the top of the content,
        // and the words begin WordsHeight above its bottom, so they end exactly there.
        const Vector2 content{ColumnWidth, picture.y + Margin + WordsHeight};
        card.Place(Anchor::Center, {}, content + 2 * Padding);
        AddPicture(panel, kind, {0, (content.y - picture.y) / 2}, picture);
        AddWords(panel, kind, popups, {0, WordsHeight - content.y / 2});
    }
    panel.Owner().SetActive(false);
    return panel.Owner();
}

}  // namespace

Ref<UI::ABPopupGUI> BuildPopups(Ref<Transform> parent, int sortingOrder) {
    const auto canvas = Overlay("PopUpsCanvas", parent, sortingOrder);
    const auto popups = canvas->Owner().AddComponent<UI::ABPopupGUI>();
    popups->PopupsCanvasGroup = canvas->Owner().AddComponent<CanvasGroup>();
    // Keeps the canvas from catching touches meant for the screens below while no popup is open.
    popups->PopupsCanvasGroup->blocksPointer = false;

    // Created before the panels so that it lies behind them, and fully transparent at first.
    const auto dim = Area("ScreenDim", canvas)->Owner().AddComponent<RawImage>();
    dim->color = Color::FromHex(0x0F0C0D, 0);
    dim->blocksPointer = false;
    for (const PanelKind& kind : Panels) popups->AllPopupPanels.push_back(BuildPanel(kind, *popups));
    return popups;
}

}  // namespace PLIX::AB
