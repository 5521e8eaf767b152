#pragma once

#include <map>

#include "assets/bundles/bundle_asset.h"

namespace PLIX::ZoruvARO {

/// One decoration image.
class DecorationAsset : public BundleAsset {
public:
    std::shared_ptr<Texture> Decoration;

    DecorationAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);
    /// Wraps a texture. Complete at once, or invalid without one.
    explicit DecorationAsset(std::shared_ptr<Texture> texture);

    void UnloadResources() override;

private:
    bool OnFinishedSuccessful() override;
    Kiro::Bundle::Contents Contents() const override;
};

/// All the decoration images of one brick, each named by its image id.
class CompoundDecorationAsset : public BundleAsset {
public:
    std::vector<std::shared_ptr<Texture>> Decorations;

    CompoundDecorationAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);

    void UnloadResources() override;
    std::string GetHumanifiedName() const override { return "Decoration"; }

    std::shared_ptr<Texture> GetAtomicDecoration(std::string_view id) const;

private:
    bool OnFinishedSuccessful() override;
    Kiro::Bundle::Contents Contents() const override;
};

/// The images and die-cut shapes of one sticker sheet.
class StickerSheetAsset : public BundleAsset {
public:
    static constexpr std::string_view LOCAL_ROTATION_FILE = "rotations.xml";

    std::vector<std::shared_ptr<Texture>> StickerDecorations;
    std::vector<Prototype> StickerGeometry;
    std::map<std::string, std::map<std::string, int>> StickerRotations;  ///< Degrees, by sheet and sticker.

    StickerSheetAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);

    void UnloadResources() override;
    std::string GetHumanifiedName() const override { return "Sticker Sheet"; }

    std::shared_ptr<Texture> GetStickerDeco(std::string_view id) const;
    Ref<SceneObject> GetStickerGeometry(std::string_view id) const;

    /// Adds to StickerRotations. Throws FormatError.
    void ParseRotationsResponse(std::string_view xml);

private:
    bool OnFinishedSuccessful() override;
    PictureKind Pictures() const override { return PictureKind::StickerSheet; }
    Kiro::Bundle::Contents Contents() const override;
};

}  // namespace PLIX::ZoruvARO
