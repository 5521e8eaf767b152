/*
 * Turns a request for a document, picture or bundle into an asset object whose address and loader
 * suit the chosen load method. Documents and thumbnails follow configurationLoadMethod, which an
 * override can replace for most documents, while item bundles follow BundleAssetsLoadMethod, so
 * the two groups can come from different places. Web addresses come from the shared Endpoints
 * table, which the avatar service fills from the downloaded configuration; the configuration asset
 * is therefore made first and the catalogue assets after it. A load method of NONE generally gives
 * a null asset, which callers have to expect.
 */
#include "avatar/service/avatar_provider.h"

#include <fmt/core.h>

#include "avatar/catalogue/cape_item_draft.h"
#include "avatar/catalogue/face_item_draft.h"
#include "engine/net/url.h"
#include "frame/application/plix_application.h"
#include "frame/enums.h"
#include "frame/errors.h"
#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

using enum LoadMethod;
using JsonAssetPtr = AvatarBaseAssetProvider::JsonAssetPtr;

AvatarBaseAssetProvider::AvatarBaseAssetProvider() : AssetProvider(WebBackend::NONE, nullptr, NONE, nullptr, true) {}

AvatarBaseAssetProvider::AvatarBaseAssetProvider(LoadMethod configurationMethod, LoadMethod bundleMethod,
                                                 WebBackend inventoryEnvironment, WebBackend bricksEnvironment,
                                                 std::shared_ptr<ICacheManifest> manifest,
                                                 std::shared_ptr<BaseEndpoints> endpoints, std::string configPath,
                                                 bool useRevisions)
    : AssetProvider(inventoryEnvironment, std::move(manifest), bundleMethod, std::move(endpoints), useRevisions),
      configurationLoadMethod(configurationMethod),
      _configPath(std::move(configPath)) {
    // The suffixes become part of the local file name, inventory first. With path "Config", a
    // configuration from RESOURCES and bundles from WEB, the name is "Config_" + inventory name +
    // "Inventory_" + bricks name + "Bricks". The choice is made here once, so an override given
    // later to ConfigurationAsset does not change the name.
    if (configurationMethod != WEB) _configPath += "_" + EnumName(inventoryEnvironment) + "Inventory";
    if (bundleMethod == WEB) _configPath += "_" + EnumName(bricksEnvironment) + "Bricks";
}

// Looks the table up at each call, so endpoints added after construction are seen. The cast yields
// null both for a missing table and for one of another type, and the shared default table then
// stands in, so callers need no null check.
const AvatarBaseEndpoints& AvatarBaseAssetProvider::AvatarEndpoints() const {
    static const AvatarBaseEndpoints none;
    const auto* table = dynamic_cast<const AvatarBaseEndpoints*>(Endpoints.get());
    return table ? *table : none;
}

JsonAssetPtr AvatarBaseAssetProvider::Document(const std::string& localName, AssetArgs web, const std::string& text,
                                               LoadMethod overrideMethod) const {
    using Factory = AssetFactory<JsonLoader>;
    // NONE as an override means "no override", so it cannot switch loading off; null results only
    // when the provider's own method is NONE too.
    switch (overrideMethod != NONE ? overrideMethod : configurationLoadMethod) {
        case FILESYSTEM: return Factory::Create({.FullUrl = localName + ".json"}, FILESYSTEM);
        case RESOURCES: return Factory::Create({.FullUrl = localName}, RESOURCES);
        case STREAMING_ASSETS: return Factory::Create({.FullUrl = StreamingAssetAddress(localName + ".json")}, WEB);
        // This is the one case that looks at the text. With the other methods an injected text is
        // ignored and the local copy is used.
        case WEB: return text.empty() ? Factory::Create(web, WEB) : std::make_shared<JsonAsset>(web, text, true);
        default: return nullptr;
    }
}

JsonAssetPtr AvatarBaseAssetProvider::ConfigurationAsset(const std::string& text, LoadMethod overrideMethod) const {
    const auto address =
        fmt::format("{}/{}", AvatarEndpoints().ConfigurationLink(Environment), PLIXApplication::PlatformTag);
    return Document(_configPath, {.FullUrl = address}, text, overrideMethod);
}

// The endpoint string doubles as the local name, as in the two methods below: for an endpoint
// "a/b", FILESYSTEM is given "a/b.json" and RESOURCES "a/b".
JsonAssetPtr AvatarBaseAssetProvider::LastChangedAsset(const std::string& text, LoadMethod overrideMethod) const {
    const std::string endpoint = AvatarEndpoints().BackendChanges();
    return Document(endpoint, {.FullUrl = endpoint}, text, overrideMethod);
}

JsonAssetPtr AvatarBaseAssetProvider::PublicItemListAsset(const std::string& text, LoadMethod overrideMethod) const {
    const std::string endpoint = AvatarEndpoints().GetAllItemsAvailableForUser();
    return Document(endpoint, {.FullUrl = endpoint, .PreferredResponseType = ResponseRequest::JSON}, text,
                    overrideMethod);
}

JsonAssetPtr AvatarBaseAssetProvider::ConnectomeAsset(const std::string& text, LoadMethod overrideMethod) const {
    const std::string endpoint = AvatarEndpoints().FieldConnectome();
    return Document(endpoint, {.FullUrl = endpoint}, text, overrideMethod);
}

// Unlike the other documents, this one has no local form: each method but NONE leads to the web
// address, unless a text is given.
std::shared_ptr<TextAsset> AvatarBaseAssetProvider::BundleManifestAsset(const std::string& xmlText) const {
    if (configurationLoadMethod == NONE) return nullptr;
    if (!xmlText.empty()) return std::make_shared<XmlAsset>(AssetArgs(), xmlText);
    const auto address =
        fmt::format("{}?platformRequest={}", AvatarEndpoints().ManifestEndpoint(), PLIXApplication::PlatformTag);
    return AssetFactory<JsonLoader>::Create({.FullUrl = address, .PreferredResponseType = ResponseRequest::JSON}, WEB);
}

std::shared_ptr<TextureAsset> AvatarBaseAssetProvider::ThumbnailAsset(const std::string& address,
                                                                      PictureKind kind) const {
    using Factory = AssetFactory<TextureLoader>;
    std::shared_ptr<TextureAsset> asset;
    switch (configurationLoadMethod) {
        case FILESYSTEM: asset = Factory::Create({.FullUrl = "Images/DummyImage.png"}, FILESYSTEM); break;
        case RESOURCES: throw NotSupportedError("Thumbnails are not loaded from the resources");
        case WEB:
        case STREAMING_ASSETS: {
            // The catalogue that ships with the app cannot know where the services are, so its addresses are relative
            // to the item list's, like links on a page. Addresses from the services are absolute and pass unchanged.
            const std::string itemList = AvatarEndpoints().GetAllItemsAvailableForUser();
            // An address that Normalize does not accept counts as relative. If it cannot be
            // resolved either, it is passed on as it came.
            const bool relative = !Url::Normalize(address);
            asset = Factory::Create({.FullUrl = relative ? Url::Resolve(itemList, address).value_or(address) : address},
                                    WEB);
            break;
        }
        // Returns instead of breaking, because the line after the switch dereferences the asset.
        default: return nullptr;
    }
    asset->Kind = kind;
    return asset;
}

// The template's body is in this source file, so MakeBundleAsset below can instantiate it, but a
// use from another source file would not find it.
template <class T>
std::shared_ptr<T> AvatarBaseAssetProvider::ItemBundle(const std::string& id, std::string address,
                                                       std::string_view streamingFolder) const {
    using Factory = AssetFactory<BundleLoader<T>>;
    // The id becomes part of a path, so a file-safe form is used there, while the asset keeps the
    // original id.
    const std::string file = Files::SafeName(id);
    switch (BundleAssetsLoadMethod) {
        case FILESYSTEM:
            return Factory::Create({.ID = id, .FullUrl = Paths().applicationData / "BrickData" / file}, FILESYSTEM);
        case RESOURCES: throw NotSupportedError("Item bundles are not loaded from the resources");
        case WEB: return Factory::Create({.ID = id, .FullUrl = std::move(address), .Manifest = Manifest}, WEB);
        case STREAMING_ASSETS:
            // The web address from the caller is replaced here: folder "CapeCloths" and file "c7"
            // give "AssetBundles/CapeCloths/c7". No manifest goes with it, unlike in the WEB case.
            address = StreamingAssetAddress(fmt::format("AssetBundles/{}/{}", streamingFolder, file));
            return Factory::Create({.ID = id, .FullUrl = address}, WEB);
        default: return nullptr;
    }
}

std::shared_ptr<BundleAsset> AvatarBaseAssetProvider::MakeBundleAsset(std::type_index type,
                                                                      const BundleDescription& description,
                                                                      bool useRevisions) {
    // The escaped id is for web addresses only; ItemBundle gets the raw one, since it derives its
    // own file name.
    const std::string endpoint = AvatarEndpoints().FacialExpressions(), id = Url::Escape(description.id);
    if (type == typeid(FacialExpressionAsset)) {
        const auto address =
            fmt::format("{}?request.id={}&request.platform={}", endpoint, id, PLIXApplication::PlatformTag);
        return ItemBundle<FacialExpressionAsset>(description.id, address, "ExpressionAsset");
    }
    if (type == typeid(CapeClothAsset)) {
        return ItemBundle<CapeClothAsset>(description.id, Utils::UrlCombine(endpoint, "Test/" + id), "CapeCloths");
    }
    // Types are compared exactly, so a class derived from either of the two above also ends up
    // here. Only this path uses the revisions flag.
    return AssetProvider::MakeBundleAsset(type, description, useRevisions);
}

}  // namespace PLIX::ZadaviVIZ
