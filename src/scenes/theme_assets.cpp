#include "scenes/theme_assets.h"

#include "engine/graphics/material.h"
#include "engine/io/resources.h"
#include "scenes/kit.h"

namespace PLIX::AB {

namespace {

/// The colours are the accent, the selection, the badge, the glow and the star.
std::shared_ptr<UI::Theme> MakeTheme(const std::string& name, std::initializer_list<const char*> cards,
                                     const std::array<std::uint32_t, 5>& colors) {
    const auto theme = std::make_shared<UI::Theme>();
    theme->themeName = name;
    theme->cardPictures.reserve(cards.size());
    for (const char* card : cards) theme->cardPictures.push_back("Themes/" + name + "/" + card);

    // A card stands where its figure does, and must not hide the half that is behind it.
    theme->outfitPlaneMaskedMaterial = Material::Create("Unlit/Texture");
    theme->outfitPlaneMaskedMaterial->SetFloat("_ZWrite", 0);
    theme->outfitPlaneMaterial = std::make_shared<Material>(*theme->outfitPlaneMaskedMaterial);
    theme->outfitPlaneFrameMaterial = Material::Create("Unlit/Transparent");
    theme->outfitPlaneFrameMaterial->SetMainColor(Kit::Palette::Ground);

    const auto icon = [](const std::string& iconName) { return Resources::Load<Sprite>("UI/Icons/" + iconName); };
    theme->editAvatarButtonSprite = icon("Edit");
    theme->randomizeAvatarPoseSprite = icon("Pose");
    theme->randomizeAvatarOutfitSprite = icon("Dice");
    theme->arShareButton = icon("ARCube");
    // These are plain shapes, which take their colour from the theme.
    theme->actionBarBottomDivider = theme->itemSelected = theme->itemNotSelected = theme->arShareButtonBgPlane =
        Sprite::Of(Texture::White());

    theme->color1 = Color::FromHex(colors[0]);
    theme->color2 = Color::FromHex(colors[1]);
    theme->color3 = Color::FromHex(colors[2]);
    theme->color4 = Color::FromHex(colors[3]);
    theme->color5 = Color::FromHex(colors[4]);
    return theme;
}

}  // namespace

void RegisterThemes() {
    Resources::Register<UI::ThemeData>(UI::ThemeData::themeDataName, [] {
        const auto data = std::make_shared<UI::ThemeData>();
        data->themes = {
            MakeTheme(ThemeNames[0], {"Sky", "Candy", "Meadow", "Grape", "Lagoon"},
                      {0xFFC233, 0x4CC9FF, 0xFF4F81, 0x3FA9F5, 0xFFB000}),
            MakeTheme(ThemeNames[1], {"Nebula", "Orbit", "Nova", "Aurora"},
                      {0xFF9A62, 0x6FF2DC, 0xFF5CC8, 0x6B55D9, 0xFF8A3D}),
        };
        return data;
    });
}

}  // namespace PLIX::AB
