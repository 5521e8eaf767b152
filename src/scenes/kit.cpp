/*
 * Builds the shared widgets in layers: Area makes a rectangle that covers its parent, Fill puts an
 * image on it, and cards, pictures and buttons start from Fill. A piece stays stretched until
 * Place or Stretch is called on it again. Fill lets the pointer through, so pieces that are to
 * catch it turn blocking back on. Theme colours, theme sprites and translated text are supplied by
 * components added to the finished object.
 */
#include "scenes/kit.h"

#include "builder/zavure_zezorod.h"
#include "engine/io/resources.h"
#include "screens/widgets.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB::Kit {

namespace {

// Writes the text into the Label on its own object, so it has to be added to an object that has
// one. The lookup happens once, so a later change of culture does not alter the label.
class LocalizedLabel final : public Component {
public:
    explicit LocalizedLabel(std::string path) : _path(std::move(path)) {}

private:
    void OnStart() override { Start(Translate()); }

    // The scene is there a moment before the culture is known.
    Routine Translate() {
        // The instance is tested first, because the GUI is reached through it and neither exists
        // at the very start.
        co_await Until{[] { return ZavureZezorod::Instance && ZavureZezorod::Instance->ZavureZezorodGUI; }};
        Owner().GetComponent<Label>()->text = Localized(_path);
    }

    std::string _path;
};

// Quiet and Danger have dark or strong fills and take white. Accent, Selection and Light take dark
// ink.
Color InkOn(Tone tone) { return tone == Tone::Quiet || tone == Tone::Danger ? Palette::Text : Palette::Ink; }

// The common body of the round and the pill buttons. Accent and Selection start out white and get
// their real colour from the theme below, while the other tones keep the fixed colour chosen here.
Ref<Button> Key(std::string name, Ref<Transform> parent, Tone tone, Vector2 size) {
    const Color color = tone == Tone::Quiet ? Palette::Raised : tone == Tone::Danger ? Palette::Danger : Color::White;
    const Ref<UiImage> face = Fill(std::move(name), parent, color, Shape::Round);
    RectOf(face).Place(Anchor::Center, {}, size);
    // Fill has switched this off, and a button has to catch the pointer to be pressed.
    face->blocksPointer = true;
    // Lit from above, like the toys.
    face->gradient = Gradient{.to = tone == Tone::Light ? Color::FromHex(0xECE8EE) : Color::FromHex(0xF4D8D8)};
    if (tone == Tone::Accent) Themed(face, Palette::Accent);
    if (tone == Tone::Selection) Themed(face, Palette::Selection);
    return face->Owner().AddComponent<Button>();
}

}  // namespace

bool IsTablet() { return UI::ZavureZezorodGUI::GetDeviceType() == UI::ZavureZezorodGUI::DeviceType::TABLET; }

RectTransform& RectOf(Ref<Component> component) { return RectTransform::Of(*component); }

Ref<RectTransform> Overlay(std::string name, Ref<Transform> parent, int sortingOrder) {
    const auto rect = RectTransform::Create(std::move(name), parent);
    rect->Owner().AddComponent<Canvas>()->sortingOrder = sortingOrder;
    rect->Owner().AddComponent<CanvasScaler>()->referenceResolution =
        IsTablet() ? Vector2(720, 540) : Vector2(540, 720);
    return rect;
}

Ref<RectTransform> Area(std::string name, Ref<Transform> parent) {
    return RectTransform::Create(std::move(name), parent)->Stretch();
}

Ref<UiImage> Fill(std::string name, Ref<Transform> parent, Color color, float cornerRadius) {
    const auto image = Area(std::move(name), parent)->Owner().AddComponent<UiImage>();
    image->color = color;
    image->shape.cornerRadius = cornerRadius;
    image->blocksPointer = false;
    return image;
}

Ref<UiImage> Card(std::string name, Ref<Transform> parent, float cornerRadius) {
    const auto card = Fill(std::move(name), parent, Palette::Surface, cornerRadius);
    card->blocksPointer = true;
    return card;
}

Ref<UiImage> Picture(std::string name, Ref<Transform> parent, const std::string& path, float size) {
    const auto image = Fill(std::move(name), parent, Color::White);
    image->sprite = Resources::Load<Sprite>(path);
    image->preserveAspect = true;
    // Replaces the stretched layout that Fill leaves with a centred square.
    RectOf(image).Place(Anchor::Center, {}, Vector2(size));
    return image;
}

Ref<UiImage> Icon(Ref<Transform> parent, std::string_view icon, float size, Color color) {
    const auto image = Picture("Icon", parent, "UI/Icons/" + std::string(icon), size);
    image->color = color;
    return image;
}

Ref<Label> Text(std::string name, Ref<Transform> parent, float fontSize, FontWeight weight, Color color) {
    const auto label = Area(std::move(name), parent)->Owner().AddComponent<Label>();
    label->fontSize = fontSize;
    label->weight = weight;
    label->color = color;
    return label;
}

Ref<UiImage> Spinner(std::string name, Ref<Transform> parent, float size, Color color) {
    const auto image = Icon(parent, "Spinner", size, color);
    // Icon gives its object a fixed name, so the caller's name is set afterwards.
    image->Owner().name = std::move(name);
    // One and a half turns a second.
    image->Owner().AddComponent<UI::LoadingSpinner>()->degreesPerSec = -540;
    return image;
}

Ref<Button> RoundButton(std::string name, Ref<Transform> parent, std::string_view icon, Tone tone, float size) {
    const auto button = Key(std::move(name), parent, tone, Vector2(size));
    Icon(RectOf(button), icon, size * 0.58f, InkOn(tone));
    return button;
}

Ref<Button> PillButton(std::string name, Ref<Transform> parent, Tone tone, Vector2 size, std::string_view icon) {
    const auto button = Key(std::move(name), parent, tone, size);
    // Room for the label, in proportion to the height. A pill 60 high leaves 18 on either side;
    // with an icon of 34.8 the left side grows to 18 + 34.8 + 4 = 56.8. The label is thus centred
    // in what the icon leaves free, not in the whole pill.
    Insets room{.left = size.y * 0.3f, .bottom = 4, .right = size.y * 0.3f, .top = 4};
    if (!icon.empty()) {
        const float iconSize = size.y * 0.58f;
        // Picture has centred the icon, so it is moved to the left end here.
        RectOf(Icon(RectOf(button), icon, iconSize, InkOn(tone)))
            .Place(Anchor::Left, {room.left, 0}, Vector2(iconSize));
        room.left += iconSize + 4;
    }
    const auto label = Text("Label", RectOf(button), size.y * 0.36f, FontWeight::Bold, InkOn(tone));
    // A long translation stays on one line and shrinks, as a second line would not fit the pill.
    label->wraps = false;
    RectOf(label).Stretch(room);
    return button;
}

// Adds an invisible child that catches the pointer on the control's behalf. The negative insets
// push it outwards: a margin of 8 around a control of 52 gives 68 each way. The control's own
// rectangle, and so its layout, stays as it is.
void WidenTouch(Ref<Component> control, float margin) {
    const auto area = Fill("TouchArea", RectOf(control), Color::Clear);
    area->blocksPointer = true;
    RectOf(area).Stretch(Insets::All(-margin));
}

// The component sets the colour from the shared theme, so the colour given to Fill is just a
// starting value.
void Themed(Ref<UiImage> image, UI::ThemeColor color) {
    const auto themeable = image->Owner().AddComponent<UI::ThemeableImageColor>();
    themeable->themeData = Themes();
    themeable->colorSource = color;
}

void Themed(Ref<UiImage> image, UI::ThemeableImage::Source sprite) {
    const auto themeable = image->Owner().AddComponent<UI::ThemeableImage>();
    themeable->themeData = Themes();
    themeable->imageSource = sprite;
}

void Localize(Ref<Label> label, std::string path) { label->Owner().AddComponent<LocalizedLabel>(std::move(path)); }

std::shared_ptr<UI::ThemeData> Themes() { return Resources::Load<UI::ThemeData>(UI::ThemeData::themeDataName); }

}  // namespace PLIX::AB::Kit
