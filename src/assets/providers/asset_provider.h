#pragma once

#include <optional>
#include <typeindex>

#include "assets/entities/asset_args.h"
#include "assets/providers/base_endpoints.h"
#include "engine/io/files.h"

namespace Kiro {
class Bundle;
}

namespace PLIX::ZoruvARO {

class BundleAsset;
class JsonAsset;
class XmlAsset;

/// Decides where content comes from and how it is asked for. It only makes assets; the caller schedules them.
class AssetProvider {
public:
    WebBackend Environment;
    std::shared_ptr<ICacheManifest> Manifest;  ///< Replacing it affects the bundle assets made afterwards.
    LoadMethod BundleAssetsLoadMethod;
    std::shared_ptr<BaseEndpoints> Endpoints;
    bool UseBrickRevisions;

    AssetProvider(WebBackend environment, std::shared_ptr<ICacheManifest> manifest, LoadMethod bundleLoadMethod,
                  std::shared_ptr<BaseEndpoints> endpoints, bool useRevisions);
    virtual ~AssetProvider() = default;

    /// A new bundle asset of exactly this class. A subclass adds its own classes and passes the others on.
    /// Throws NotSupportedError for a class or load method that it does not know.
    virtual std::shared_ptr<BundleAsset> MakeBundleAsset(std::type_index type, const BundleDescription& description,
                                                         bool useRevisions);

    /// The header that the brick-data and configuration services expect.
    static TextPairs GetAuthHeader(bool useConfigToken);

    // These three give null, with a warning, for a missing file, and throw ContentError for a damaged one.
    static std::shared_ptr<Bundle> CreateResourceBundle(const std::string& path);
    static std::shared_ptr<Bundle> CreateFileSystemBundle(const std::filesystem::path& path);
    static std::shared_ptr<Bundle> CreateStreamingFileSystemBundle(std::string_view relativePath);

    static std::optional<Bytes> LoadFileBytes(const std::filesystem::path& path);
    static std::optional<Bytes> LoadStreamingFile(std::string_view relativePath);
    /// The address under which a file of the streaming assets is loaded as WEB; empty for a path that leads out.
    static std::string StreamingAssetAddress(std::string_view relativePath);

protected:
    const BaseEndpoints& EndpointsOrEmpty() const;
};

/// Adds the remote configuration and the brick-data service's manifest.
class BaseAssetProvider : public AssetProvider {
public:
    LoadMethod ConfigurationLoadMethod;

    BaseAssetProvider(LoadMethod configurationLoadMethod, LoadMethod bundleLoadMethod, WebBackend backend,
                      std::shared_ptr<ICacheManifest> manifest, std::shared_ptr<BaseEndpoints> endpoints,
                      bool useRevisions);

    // A text that is not empty stands in for the download. Both give null for LoadMethod::NONE.
    std::shared_ptr<JsonAsset> ConfigurationAsset(const std::string& text, const std::string& path,
                                                  LoadMethod overrideMethod = LoadMethod::NONE) const;
    std::shared_ptr<XmlAsset> BundleManifestAsset(const std::string& text) const;
};

class ModelGeneratorAssetProvider : public BaseAssetProvider {
public:
    using BaseAssetProvider::BaseAssetProvider;

    std::shared_ptr<XmlAsset> BldxAsset(const std::string& address, LoadMethod method) const;
};

}  // namespace PLIX::ZoruvARO
