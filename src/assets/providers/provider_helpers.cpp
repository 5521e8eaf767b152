/*
 * Translates a load method into the address, headers and loader of a new asset. Bundles are looked
 * up in a table of kinds, which supplies the factory, the endpoint and the folders, so that one
 * function serves them all. Configuration, manifest and Bldx documents each have their own
 * function, and ready text can replace the download of the first two. Files from the streaming
 * assets go through the web loader too, under an address made by AssetProvider.
 */
#include "assets/providers/provider_helpers.h"

#include <algorithm>
#include <array>

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/bundles/video_asset.h"
#include "assets/types/text_assets.h"
#include "engine/net/url.h"
#include "frame/application/plix_application.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"

namespace PLIX::ZoruvARO {

using enum LoadMethod;

namespace {

constexpr std::string_view Platform = PLIXApplication::PlatformTag;

// Gives the factories of all bundle classes one signature, so that the table can hold them as
// plain function pointers.
template <class T>
std::shared_ptr<BundleAsset> Create(const AssetArgs& args, LoadMethod method) {
    return AssetFactory<BundleLoader<T>>::Create(args, method);
}

/// Where one class of bundle is found. A video has none of the three places: its id is its address.
struct BundleKind {
    std::type_index type;
    std::shared_ptr<BundleAsset> (*create)(const AssetArgs&, LoadMethod);
    // Called on the endpoints object, this pointer still dispatches virtually, so a subclass of
    // BaseEndpoints can move a kind elsewhere. Null marks a video, and GetAsset tests for exactly
    // that.
    std::string (BaseEndpoints::*endpoint)() const = nullptr;
    std::string_view streamingFolder;
    std::string_view offlineFolder;
};

const BundleKind& KindOf(std::type_index type) {
    // Built once, on the first call, and never changed, so the reference that is returned stays
    // valid. A new bundle class needs a row here.
    static const std::array<BundleKind, 4> kinds{{
        {typeid(BrickGeometryAsset), Create<BrickGeometryAsset>, &BaseEndpoints::GeometryEndpoint, "BrickGeometryAsset",
         "QORXBrickBundles"},
        {typeid(CompoundDecorationAsset), Create<CompoundDecorationAsset>, &BaseEndpoints::DecorationEndpoint,
         "DecorationAsset", "QorxDecoBundles"},
        {typeid(StickerSheetAsset), Create<StickerSheetAsset>, &BaseEndpoints::StickerEndpoint, "StickerSheetAsset",
         "QorxStickerBundles"},
        {typeid(VideoAsset), Create<VideoAsset>},
    }};
    // The match is on the exact type: a class derived from a listed one is not found. The error
    // below has to throw, because the return would otherwise dereference the end of the table.
    const auto kind = std::ranges::find(kinds, type, &BundleKind::type);
    if (kind == kinds.end()) {
        PLIXLogger::LogError<NotSupportedError>(ZoruvAROLogCategories::Providers,
                                                "Base Asset Provider does not support assets of type '{0}'",
                                                FullTypeName(type));
    }
    return *kind;
}

// An address that contains "appconfig" asks for the configuration token; any other gets the
// general one.
std::shared_ptr<XmlAsset> XmlFromWeb(const std::string& address) {
    return XmlLoader::LoadWebAsset(
        {.FullUrl = address,
         .PreferredResponseType = ResponseRequest::XML,
         .CustomHeaders = AssetProvider::GetAuthHeader(Utils::Contains(address, "appconfig"))});
}

}  // namespace

std::shared_ptr<BundleAsset> BaseBundleAssetProviderHelper::GetAsset(std::type_index type,
                                                                     const BundleDescription& description,
                                                                     std::shared_ptr<ICacheManifest> manifest,
                                                                     LoadMethod method, const BaseEndpoints& endpoints,
                                                                     bool useRevisions) {
    // Looked up before the method is considered, so an unknown class fails in the same way for
    // every load method.
    const BundleKind& kind = KindOf(type);
    const bool isVideo = !kind.endpoint;
    const std::string& id = description.id;

    if (method == WEB) {
        // With revisions off, the asset and the query both carry an empty revision, whatever the
        // description says; the "Revision" query itself is still sent.
        const std::string revision = useRevisions ? description.revision : "";
        return kind.create({.ID = id,
                            .FullUrl = isVideo ? id : Utils::UrlCombine((endpoints.*kind.endpoint)(), Url::Escape(id)),
                            .Revision = revision,
                            .PreferredResponseType = ResponseRequest::OCTETSTREAM,
                            .Manifest = std::move(manifest),
                            .CustomHeaders = AssetProvider::GetAuthHeader(false),
                            .Queries = {{"Revision", revision}, {"Platform", std::string(Platform)}}},
                           WEB);
    }
    if (method == STREAMING_ASSETS) {
        // For a sticker sheet with id "3001" and revision "7", the name passed to SafeName is
        // "3001_7", in the folder "AssetBundles/StickerSheetAsset/" plus the platform. The
        // revision is part of the name even when useRevisions is false.
        const std::string path = fmt::format("AssetBundles/{}/{}/{}", kind.streamingFolder, Platform,
                                             Files::SafeName(id + "_" + description.revision));
        const std::string address = isVideo ? id : AssetProvider::StreamingAssetAddress(path);
        // Created as WEB because the file is fetched by its address. Neither manifest nor
        // authorization header goes along.
        return kind.create({.ID = id, .FullUrl = address, .Revision = description.revision}, WEB);
    }
    // A video has no offline folder, so with FILESYSTEM it falls through to the error below, as
    // RESOURCES and NONE do for every kind.
    if (method == FILESYSTEM && !isVideo) {
        return kind.create({.ID = id, .FullUrl = Utils::OfflineFilePath(kind.offlineFolder) / Files::SafeName(id)},
                           FILESYSTEM);
    }
    throw NotSupportedError(fmt::format("A {} cannot be loaded by {}", ShortTypeName(type), EnumName(method)));
}

std::shared_ptr<JsonAsset> BaseConfigurationProviderHelper::GetAsset(const std::string& text, const std::string& path,
                                                                     LoadMethod method, WebBackend backend,
                                                                     const BaseEndpoints& endpoints) {
    // The path "config" with the backend LIVE gives "config_LIVE". The file and streaming cases
    // add ".json", the resource case does not, and the web case ignores the name.
    const std::string name = path + "_" + EnumName(backend);
    switch (method) {
        case FILESYSTEM: return JsonLoader::LoadFileAsset({.FullUrl = name + ".json"});
        case RESOURCES: return JsonLoader::LoadResourceAsset({.FullUrl = name});
        case STREAMING_ASSETS:
            return JsonLoader::LoadWebAsset({.FullUrl = AssetProvider::StreamingAssetAddress(name + ".json")});
        case WEB:
            // Only here does a given text count; the local methods read their file even when there
            // is one.
            if (!text.empty()) return std::make_shared<JsonAsset>(AssetArgs{}, text, true);
            return JsonLoader::LoadWebAsset(
                {.FullUrl = Utils::UrlCombine(endpoints.ConfigurationLink(backend), fmt::format("/1/{}", Platform)),
                 .PreferredResponseType = ResponseRequest::JSON,
                 .CustomHeaders = AssetProvider::GetAuthHeader(true)});
        default: return nullptr;
    }
}

std::shared_ptr<XmlAsset> BaseManifestProviderHelper::GetAsset(const std::string& text, LoadMethod method,
                                                               const BaseEndpoints& endpoints) {
    // NONE is tested first, so it gives null even when a text was passed.
    if (method == NONE) return nullptr;
    return text.empty() ? XmlFromWeb(endpoints.ManifestEndpoint()) : std::make_shared<XmlAsset>(AssetArgs{}, text);
}

std::shared_ptr<XmlAsset> BldxAssetProviderHelper::GetAsset(const std::string& address, LoadMethod method) {
    switch (method) {
        case WEB: return XmlFromWeb(address);
        case STREAMING_ASSETS:
            // Here the address is a path relative to the streaming assets, and no authorization
            // header is sent, unlike for WEB.
            return XmlLoader::LoadWebAsset({.FullUrl = AssetProvider::StreamingAssetAddress(address)});
        // Whatever is left, NONE included, goes to the factory with the address unchanged.
        default: return AssetFactory<XmlLoader>::Create({.FullUrl = address}, method);
    }
}

}  // namespace PLIX::ZoruvARO
