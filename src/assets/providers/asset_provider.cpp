/*
 * Turns a provider's settings into calls to the helper functions that build assets, and reads
 * bundles and files directly for callers that need them at once. The instance methods pass on the
 * environment, manifest, load methods and endpoints held by the object. The static ones work
 * without a provider, and those for streaming assets first confine the given path to that folder.
 */
#include "assets/providers/asset_provider.h"

#include "assets/providers/provider_helpers.h"
#include "engine/bundles/bundle.h"
#include "engine/core/random.h"
#include "engine/io/resources.h"
#include "engine/net/url.h"
#include "frame/application/plix_application.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

namespace {

// The three bundle makers meet here, so a file that could not be read gives the same warning and
// null for each of them.
std::shared_ptr<Bundle> Open(const std::optional<Bytes>& archive, std::string_view path) {
    if (archive) return Bundle::FromMemory(*archive);
    PLIXLogger::LogWarning(ZoruvAROLogCategories::Providers, "Missing asset bundle at path -> {0}", path);
    return nullptr;
}

}  // namespace

AssetProvider::AssetProvider(WebBackend environment, std::shared_ptr<ICacheManifest> manifest,
                             LoadMethod bundleLoadMethod, std::shared_ptr<BaseEndpoints> endpoints, bool useRevisions)
    : Environment(environment),
      Manifest(std::move(manifest)),
      BundleAssetsLoadMethod(bundleLoadMethod),
      Endpoints(std::move(endpoints)),
      UseBrickRevisions(useRevisions) {}

// The empty set is static, so the reference stays valid after the call. Without endpoints, every
// address looked up by name reads as empty instead of following a null pointer.
const BaseEndpoints& AssetProvider::EndpointsOrEmpty() const {
    static const BaseEndpoints empty;
    return Endpoints ? *Endpoints : empty;
}

// The useRevisions argument decides here, not the member UseBrickRevisions; a caller that wants
// the provider's own setting has to pass it in.
std::shared_ptr<BundleAsset> AssetProvider::MakeBundleAsset(std::type_index type, const BundleDescription& description,
                                                            bool useRevisions) {
    return BaseBundleAssetProviderHelper::GetAsset(type, description, Manifest, BundleAssetsLoadMethod,
                                                   EndpointsOrEmpty(), useRevisions);
}

TextPairs AssetProvider::GetAuthHeader(bool useConfigToken) {
    std::string token = useConfigToken ? PLIXApplication::AuthTokenForConfig : "";
    // Each step runs only while the token is still empty: the configuration token if asked for,
    // then the general one, then a random guid. An empty configuration token therefore falls back
    // to the general one.
    if (token.empty()) token = PLIXApplication::AuthToken;
    if (token.empty()) token = Random::Guid();
    return {{"X-PLIX-EdgeAuth", token}};
}

std::shared_ptr<Bundle> AssetProvider::CreateResourceBundle(const std::string& path) {
    return Open(Resources::LoadText(path), path);
}

std::shared_ptr<Bundle> AssetProvider::CreateFileSystemBundle(const std::filesystem::path& path) {
    return Open(LoadFileBytes(path), path.native());
}

std::shared_ptr<Bundle> AssetProvider::CreateStreamingFileSystemBundle(std::string_view relativePath) {
    return Open(LoadStreamingFile(relativePath), relativePath);
}

std::optional<Bytes> AssetProvider::LoadFileBytes(const std::filesystem::path& path) { return Files::Read(path); }

std::optional<Bytes> AssetProvider::LoadStreamingFile(std::string_view relativePath) {
    const auto path = Files::Inside(Paths().streamingAssets, relativePath);
    // A path that leads out of the folder reads like a missing file, so
    // CreateStreamingFileSystemBundle answers it with the same warning and null.
    return path ? LoadFileBytes(*path) : std::nullopt;
}

std::string AssetProvider::StreamingAssetAddress(std::string_view relativePath) {
    const auto path = Files::Inside(Paths().streamingAssets, relativePath);
    // Empty also when the path lies inside but cannot be normalized to an address.
    return path ? Url::Normalize(path->native()).value_or("") : "";
}

BaseAssetProvider::BaseAssetProvider(LoadMethod configurationLoadMethod, LoadMethod bundleLoadMethod,
                                     WebBackend backend, std::shared_ptr<ICacheManifest> manifest,
                                     std::shared_ptr<BaseEndpoints> endpoints, bool useRevisions)
    : AssetProvider(backend, std::move(manifest), bundleLoadMethod, std::move(endpoints), useRevisions),
      ConfigurationLoadMethod(configurationLoadMethod) {}

std::shared_ptr<JsonAsset> BaseAssetProvider::ConfigurationAsset(const std::string& text, const std::string& path,
                                                                 LoadMethod overrideMethod) const {
    // NONE as the override means "no override", so it cannot switch loading off. With FILESYSTEM
    // configured, an override of WEB gives WEB, and NONE gives FILESYSTEM.
    const LoadMethod method = overrideMethod != LoadMethod::NONE ? overrideMethod : ConfigurationLoadMethod;
    return BaseConfigurationProviderHelper::GetAsset(text, path, method, Environment, EndpointsOrEmpty());
}

// The manifest follows the load method of the configuration, not that of the bundles.
std::shared_ptr<XmlAsset> BaseAssetProvider::BundleManifestAsset(const std::string& text) const {
    return BaseManifestProviderHelper::GetAsset(text, ConfigurationLoadMethod, EndpointsOrEmpty());
}

// The method is passed on as given; unlike in ConfigurationAsset, NONE is not replaced by the
// configured one.
std::shared_ptr<XmlAsset> ModelGeneratorAssetProvider::BldxAsset(const std::string& address, LoadMethod method) const {
    return BldxAssetProviderHelper::GetAsset(address, method);
}

}  // namespace PLIX::ZoruvARO
