#pragma once

#include "assets/providers/asset_provider.h"
#include "assets/types/text_assets.h"
#include "assets/types/texture_asset.h"

namespace PLIX::ZadaviVIZ {

/// The public addresses of the avatar service.
class AvatarBaseEndpoints : public BaseEndpoints {
public:
    static constexpr std::string_view getAllItemsAvailableForUser = "GetAllItems";
    static constexpr std::string_view facialExpressionBucket = "facialexpressions";
    static constexpr std::string_view fieldConnectome = "connectome";
    static constexpr std::string_view avatarBrickRepository = "bricks";
    static constexpr std::string_view avatarDecorationRepository = "decorations";
    static constexpr std::string_view bundleManifest = "bundlemanifest";
    static constexpr std::string_view backendChanges = "backendchanges";

    std::string DecorationEndpoint() const override { return Endpoint(avatarDecorationRepository); }
    std::string GeometryEndpoint() const override { return Endpoint(avatarBrickRepository); }
    std::string ManifestEndpoint() const override { return Endpoint(bundleManifest); }
    std::string GetAllItemsAvailableForUser() const { return Endpoint(getAllItemsAvailableForUser); }
    /// Serves the cloth bundles too.
    std::string FacialExpressions() const { return Endpoint(facialExpressionBucket); }
    std::string FieldConnectome() const { return Endpoint(fieldConnectome); }
    std::string BackendChanges() const { return Endpoint(backendChanges); }
};

/// Makes every asset that the avatar side downloads. Each operation gives null for LoadMethod::NONE.
class AvatarBaseAssetProvider : public AssetProvider {
public:
    using JsonAssetPtr = std::shared_ptr<JsonAsset>;

    /// For everything but bundles.
    LoadMethod configurationLoadMethod = LoadMethod::NONE;

    AvatarBaseAssetProvider();
    AvatarBaseAssetProvider(LoadMethod configurationMethod, LoadMethod bundleMethod, WebBackend inventoryEnvironment,
                            WebBackend bricksEnvironment, std::shared_ptr<ICacheManifest> manifest,
                            std::shared_ptr<BaseEndpoints> endpoints, std::string configPath, bool useRevisions);

    // With WEB, a text that is not empty stands in for the download.
    JsonAssetPtr ConfigurationAsset(const std::string& text = {}, LoadMethod overrideMethod = LoadMethod::NONE) const;
    JsonAssetPtr LastChangedAsset(const std::string& text = {}, LoadMethod overrideMethod = LoadMethod::NONE) const;
    JsonAssetPtr PublicItemListAsset(const std::string& text = {}, LoadMethod overrideMethod = LoadMethod::NONE) const;
    JsonAssetPtr ConnectomeAsset(const std::string& text = {}, LoadMethod overrideMethod = LoadMethod::NONE) const;

    /// JSON from the web, whatever the method; or an XML asset that holds the text, when one is given.
    std::shared_ptr<TextAsset> BundleManifestAsset(const std::string& xmlText = {}) const;
    /// A relative address is read against the item list's endpoint. The kind bounds how large the picture may be.
    std::shared_ptr<TextureAsset> ThumbnailAsset(const std::string& address, PictureKind kind) const;

    std::shared_ptr<BundleAsset> MakeBundleAsset(std::type_index type, const BundleDescription& description,
                                                 bool useRevisions) override;

private:
    /// A table of another class counts as empty.
    const AvatarBaseEndpoints& AvatarEndpoints() const;
    JsonAssetPtr Document(const std::string& localName, AssetArgs web, const std::string& text,
                          LoadMethod overrideMethod) const;
    template <class T>
    std::shared_ptr<T> ItemBundle(const std::string& id, std::string address, std::string_view streamingFolder) const;

    std::string _configPath;
};

}  // namespace PLIX::ZadaviVIZ
