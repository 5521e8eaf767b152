#pragma once

#include <string>

#include "assets/bundles/bundle_asset.h"

namespace PLIX::ZoruvARO {

/// For a developer's scene: shows what is in one bundle of "OfflineFiles/TestAssetBundles", or in one on the web.
class AssetBundleTest : public Component {
public:
    enum class AssetBundleType { None = 0, BrickGeometry = 1, DecorationBrief = 2, StickerSheet = 3 };

    std::string AssetBundleName;  ///< The file.
    std::string AssetBundleID;
    AssetBundleType BundleType = AssetBundleType::None;
    Ref<SceneObject> DecoQuad;  ///< Its renderer shows the bundle's pictures.

    std::string webBrickAddress;
    std::string webBrickId;

    void DownloadWebBrick();

private:
    void OnStart() override;

    void ShowBrick(const AssetArgs& args);
    void ShowDecorations(const AssetArgs& args);
    void ShowStickerSheet(const AssetArgs& args);
};

}  // namespace PLIX::ZoruvARO
