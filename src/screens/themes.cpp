/*
 * Chooses the builder's current theme by name and dresses scene objects from it. ThemeData holds
 * the choice and has just that theme keep its card pictures. Each Themeable asks for the current
 * theme when it starts, or when SetTheme is called, and its Apply copies one sprite, colour or
 * material onto a component of its own object. ImageChangedEvent follows only when Apply found
 * that component.
 */
#include "screens/themes.h"

#include <algorithm>

#include "builder/log_categories.h"
#include "engine/core/console.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "engine/ui/graphic.h"
#include "frame/logger.h"
#include "frame/utils/text.h"

namespace PLIX::AB::UI {

namespace {

/// A selector outside the table leaves the target as it is.
template <class T, class Selector>
void Pick(T& target, const Theme& theme, std::initializer_list<T Theme::*> table, Selector selector) {
    // The selector is a position in the table, so each table must list its members in the order of
    // its enum: ItemSelected is 4 and takes the fifth sprite.
    if (std::size_t(selector) < table.size()) target = theme.*table.begin()[std::size_t(selector)];
}

}  // namespace

std::shared_ptr<Material> Theme::CardMaterial(const Material& original, int card) const {
    auto material = std::make_shared<Material>(original);
    // The double modulo brings any card number into range: with 3 pictures, card 4 takes picture 1
    // and card -1 takes picture 2. No pictures means no division by zero, and the copy keeps its
    // own texture.
    if (const int count = int(cardTextures.size()))
        material->SetMainTexture(cardTextures[(card % count + count) % count]);
    return material;
}

// Whether cardTextures is filled tells whether the pictures are held, so asking again for the same
// state loads nothing.
void Theme::HoldPictures(bool held) {
    // A theme that names no files keeps the pictures it was given.
    if (cardPictures.empty() || held == !cardTextures.empty()) return;
    cardTextures.clear();
    outfitPlaneTexture.reset();
    if (!held) return;
    // Straight from the files: the resource cache would keep them for good.
    cardTextures.reserve(cardPictures.size());
    for (const std::string& path : cardPictures) cardTextures.push_back(Texture::LoadResource(path));
    // The background shares the first card's texture, so it costs no second load. The list cannot
    // be empty here.
    outfitPlaneTexture = cardTextures.front();
}

void Theme::DecodeCardPicturesAhead() const {
    for (const auto& texture : cardTextures) texture->DecodeAhead();
}

void ThemeData::SetTheme(std::string_view requested) {
    const std::string name = Utils::ToLower(requested);
    // The theme's name is sought inside the request, not the other way round: a theme "Summer"
    // answers to "my-summer-host". With several matches, the order of the list decides.
    const auto match = std::ranges::find_if(
        themes, [&](const auto& theme) { return Utils::Contains(name, Utils::ToLower(theme->themeName)); });
    _currentTheme = match != themes.end() ? *match : nullptr;
    for (const auto& theme : themes) theme->HoldPictures(theme == _currentTheme);
    // Raised after the pictures are loaded, so that a listener can use them at once.
    ThemeChangedEvent();
}

// The first call may load pictures and raise ThemeChangedEvent, since the fallback goes through
// SetTheme.
std::shared_ptr<Theme> ThemeData::CurrentTheme() {
    if (!_currentTheme) SetTheme("default");
    return _currentTheme;
}

void Themeable::SetTheme() {
    const auto theme = themeData ? themeData->CurrentTheme() : nullptr;
    if (!theme) return ReportMissingTheme();
    if (Apply(*theme)) ImageChangedEvent();
}

bool ThemeableImage::Apply(const Theme& theme) {
    const auto image = Owner().GetComponent<UiImage>();
    if (!image) return false;
    Pick(image->overrideSprite, theme,
         {&Theme::randomizeAvatarPoseSprite, &Theme::randomizeAvatarOutfitSprite, &Theme::editAvatarButtonSprite,
          &Theme::actionBarBottomDivider, &Theme::itemSelected, &Theme::itemNotSelected, &Theme::arShareButton,
          &Theme::arShareButtonBgPlane},
         imageSource);
    return true;
}

bool ThemeableColor::Apply(const Theme& theme) {
    const auto graphic = Owner().GetComponent<Graphic>();
    if (!graphic) return false;
    Pick(graphic->color, theme, {&Theme::color1, &Theme::color2, &Theme::color3, &Theme::color4, &Theme::color5},
         colorSource);
    return true;
}

// Applies the theme first, so the colour is right even before OnStart. The object must have a
// Graphic.
Color ThemeableColor::GetUsedColor() {
    SetTheme();
    return Owner().GetComponent<Graphic>()->color;
}

void ThemeableImageColor::ReportMissingTheme() const {
    PLIXLogger::LogWarning(ZavureZezorodLogCategories::UI,
                           "Cant find themes {0} where data: {1} and current theme is : ", Name(),
                           themeData ? ThemeData::themeDataName : "");
}

void ThemeableRawImageColor::ReportMissingTheme() const {
    Console::Write(LogType::Error, "Cant find themes " + Name());
}

bool ThemeableMeshRenderer::Apply(const Theme& theme) {
    const auto renderer = Owner().GetComponent<MeshRenderer>();
    if (!renderer) return false;
    // The plane gets a copy of its own, because its picture depends on the card. The frame has no
    // such picture and shares the theme's material.
    if (materialSource == Source::OutfitPlane)
        renderer->SetSharedMaterial(theme.CardMaterial(*theme.outfitPlaneMaterial, card));
    if (materialSource == Source::OutfitPlaneFrame) renderer->SetSharedMaterial(theme.outfitPlaneFrameMaterial);
    return true;
}

}  // namespace PLIX::AB::UI
