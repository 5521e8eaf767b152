#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ui.h"
#include "screens/themes.h"

/// What every screen is made of, so that all look alike. Lengths are canvas units, of which the shorter side of the
/// screen has 540. Each function makes its object under `parent`, and leaves placing it to the caller.
namespace PLIX::AB::Kit {

namespace Palette {
inline constexpr Color Ground = Color::FromHex(0x231F20);
inline constexpr Color Surface = Color::FromHex(0x353032);  ///< Cards and drawers.
inline constexpr Color Raised = Color::FromHex(0x4C4649);   ///< Tiles and quiet buttons on those.
inline constexpr Color Text = Color::White;
inline constexpr Color SoftText = Color::FromHex(0xCFC7CA);
inline constexpr Color Ink = Color::FromHex(0x2B2224);  ///< Text and icons on a light fill.
inline constexpr Color Danger = Color::FromHex(0xE5484D);

// These follow the theme.
inline constexpr UI::ThemeColor Accent = UI::ThemeColor::Color1;     ///< Warm, for the main action.
inline constexpr UI::ThemeColor Selection = UI::ThemeColor::Color2;  ///< Cool.
inline constexpr UI::ThemeColor Badge = UI::ThemeColor::Color3;
inline constexpr UI::ThemeColor Glow = UI::ThemeColor::Color4;  ///< Behind a picture.
inline constexpr UI::ThemeColor Star = UI::ThemeColor::Color5;
}  // namespace Palette

inline constexpr float Grid = 8;
inline constexpr float Margin = 2 * Grid;
/// No control is smaller in either direction.
inline constexpr float TouchSize = 52;
inline constexpr float ButtonHeight = 60;
inline constexpr float CardRadius = 32;

inline constexpr float TitleSize = 28;
inline constexpr float BodySize = 21;

enum class Tone { Accent, Selection, Light, Quiet, Danger };

/// The screen is wider than high. A scene is built for one of the two.
bool IsTablet();
RectTransform& RectOf(Ref<Component> component);

/// An overlay canvas with the common scale.
Ref<RectTransform> Overlay(std::string name, Ref<Transform> parent, int sortingOrder);
/// An empty rectangle that covers its parent.
Ref<RectTransform> Area(std::string name, Ref<Transform> parent);
/// A flat shape that covers its parent and lets the pointer through.
Ref<UiImage> Fill(std::string name, Ref<Transform> parent, Color color, float cornerRadius = 0);
/// The same in the surface's colour, but it stops the pointer.
Ref<UiImage> Card(std::string name, Ref<Transform> parent, float cornerRadius = CardRadius);
/// The sprite at this resource path, square and centred.
Ref<UiImage> Picture(std::string name, Ref<Transform> parent, const std::string& path, float size);
/// The same for a name in "UI/Icons". The object is called "Icon".
Ref<UiImage> Icon(Ref<Transform> parent, std::string_view icon, float size, Color color = Palette::Text);
/// A centred label that covers its parent, and shrinks what does not fit.
Ref<Label> Text(std::string name, Ref<Transform> parent, float fontSize, FontWeight weight = FontWeight::SemiBold,
                Color color = Palette::Text);
Ref<UiImage> Spinner(std::string name, Ref<Transform> parent, float size, Color color = Palette::Text);

/// A disc with the child "Icon".
Ref<Button> RoundButton(std::string name, Ref<Transform> parent, std::string_view icon, Tone tone,
                        float size = ButtonHeight);
/// A pill with the child "Label" and, when one is named, "Icon" before it.
Ref<Button> PillButton(std::string name, Ref<Transform> parent, Tone tone, Vector2 size, std::string_view icon = {});
/// Lets a control be hit this far outside its picture.
void WidenTouch(Ref<Component> control, float margin);

/// Lets the theme choose the image's colour, or its sprite.
void Themed(Ref<UiImage> image, UI::ThemeColor color);
void Themed(Ref<UiImage> image, UI::ThemeableImage::Source sprite);
/// Gives the label the text at this path in the user's culture, ahead of its first frame.
void Localize(Ref<Label> label, std::string path);

std::shared_ptr<UI::ThemeData> Themes();

}  // namespace PLIX::AB::Kit
