#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace Kiro {
class Graphic;
class Material;
class Texture;
struct Sprite;
}  // namespace Kiro

namespace PLIX::AB::UI {

/// The pictures, colours and materials that dress the builder for one product line of the host.
struct Theme {
    std::string themeName;
    /// Resource paths of the card pictures, which are loaded only while this is the current theme: the first is also
    /// the background of a shared picture.
    std::vector<std::string> cardPictures;
    /// The background of a shared picture.
    std::shared_ptr<Texture> outfitPlaneTexture;
    /// The pictures that the cards of the row take in turn. Without any, each keeps its material's.
    std::vector<std::shared_ptr<Texture>> cardTextures;
    /// For a card with a thumbnail, for one that clips a live figure, and for the rim of both.
    std::shared_ptr<Material> outfitPlaneMaterial, outfitPlaneMaskedMaterial, outfitPlaneFrameMaterial;
    std::shared_ptr<Sprite> editAvatarButtonSprite, randomizeAvatarPoseSprite, randomizeAvatarOutfitSprite,
        actionBarBottomDivider, itemSelected, itemNotSelected, arShareButton, arShareButtonBgPlane;
    Color color1, color2, color3, color4, color5;

    /// A copy of the material with the picture of this card, which may be any number.
    std::shared_ptr<Material> CardMaterial(const Material& original, int card) const;
    /// Loads the card pictures, or lets them go.
    void HoldPictures(bool held);
    /// For a row that is about to show: the card pictures that went back to their files are decoded on the workers.
    void DecodeCardPicturesAhead() const;
};

class ThemeData {
public:
    static constexpr const char* themeDataName = "ThemeData";

    std::vector<std::shared_ptr<Theme>> themes;
    Event<> ThemeChangedEvent;

    /// Takes the first theme whose name is part of `requested`, ignoring case. Only it keeps its pictures.
    void SetTheme(std::string_view requested);
    /// Falls back on the default theme. Null when there is none of that name either.
    std::shared_ptr<Theme> CurrentTheme();

private:
    std::shared_ptr<Theme> _currentTheme;
};

/// Applies its share of the current theme to its object, ahead of its first frame.
class Themeable : public Component {
public:
    std::shared_ptr<ThemeData> themeData;
    Event<> ImageChangedEvent;

    void SetTheme();

private:
    void OnStart() override { SetTheme(); }
    /// False when the object has nothing to apply it to.
    virtual bool Apply(const Theme& theme) = 0;
    virtual void ReportMissingTheme() const {}
};

class ThemeableImage final : public Themeable {
public:
    enum class Source {
        RandomizePoseButton,
        RandomizeOutfitButton,
        EditAvatarButton,
        ActionBarBottomDivider,
        ItemSelected,
        ItemNotSelected,
        ARShareButton,
        ARShareButtonBgPlane,
    };
    Source imageSource{};

private:
    bool Apply(const Theme& theme) override;
};

enum class ThemeColor { Color1, Color2, Color3, Color4, Color5 };

/// Tints the graphic on its object.
class ThemeableColor : public Themeable {
public:
    ThemeColor colorSource{};

    Color GetUsedColor();

private:
    bool Apply(const Theme& theme) override;
};

class ThemeableImageColor final : public ThemeableColor {
    void ReportMissingTheme() const override;
};

class ThemeableRawImageColor final : public ThemeableColor {
    void ReportMissingTheme() const override;
};

class ThemeableMeshRenderer final : public Themeable {
public:
    enum class Source { OutfitPlane, OutfitPlaneFrame };
    Source materialSource{};
    int card = 0;  ///< Which of the theme's pictures a plane shows.

private:
    bool Apply(const Theme& theme) override;
};

}  // namespace PLIX::AB::UI
