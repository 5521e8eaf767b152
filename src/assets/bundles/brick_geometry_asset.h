#pragma once

#include "assets/bundles/bundle_asset.h"

namespace PLIX::ZoruvARO {

/// The geometry of one part design, with its collision shapes and maps.
class BrickGeometryAsset : public BundleAsset {
public:
    struct PartInfo {
        std::string ItemId, Name, Item, SuperDesign, ElementLength, ImprintetElementNumber, IsFoil;
    };

    static constexpr std::string_view PART_INFO_FILE = "partinfo.json";

    static inline bool OffsetDecorationSurfaces = true;  ///< Lifts prints off the shell, so the two never flicker.
    static inline bool ScaleDownBricks = false;          ///< Leaves a hairline gap between neighbouring bricks.
    static inline bool IgnoreNormalMaps = false;

    Ref<SceneObject> FbxGeometry;  ///< A prototype.
    std::optional<std::string> MetaXml;
    std::optional<PartInfo> PartMetaData;
    std::shared_ptr<Texture> ShellNormalMap;
    std::shared_ptr<Texture> AlphaMap;
    bool CustomGeometry = false;  ///< Geometry and maps belong to someone else, and survive unloading.

    BrickGeometryAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);
    /// Wraps geometry that someone else owns. Complete at once, or invalid without any.
    explicit BrickGeometryAsset(Ref<SceneObject> geometry);
    ~BrickGeometryAsset() override;

    void UnloadResources() override;
    std::string GetHumanifiedName() const override { return "Brick"; }

    bool IsFoil() const;

    /// Moves every mesh whose parent's name starts with "Decoration" a little along its normals, in place.
    static void OffsetSurfaces(Ref<SceneObject> geometry);

private:
    bool OnFinishedSuccessful() override;
    Kiro::Bundle::Contents Contents() const override;
    void ReleaseGeometry();
};

}  // namespace PLIX::ZoruvARO
