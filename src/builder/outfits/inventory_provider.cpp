/*
 * Turns the operations of the private inventory into request assets, which the outfit workflows
 * then schedule. The public methods take an address from the endpoint table and hand it to Read or
 * Write. Read picks the loader by `privateInventoryMethod`, so the inventory may also come from
 * local files, while Write accepts the web alone. That field starts as NONE and must be set first,
 * or reads give null and writes throw.
 */
#include "builder/outfits/inventory_provider.h"

#include <nlohmann/json.hpp>

#include "builder/zavure_zezorod.h"
#include "engine/net/url.h"
#include "frame/errors.h"
#include "frame/utils/json.h"

namespace PLIX::AB {

using JsonAssetPtr = ZavureZezorodAssetProvider::JsonAssetPtr;
using Body = nlohmann::ordered_json;

namespace {

struct OutfitShareHttpRequest {
    std::string Culture, Params;
    BackendOutfitDraft OutfitDraft;

    // ToTypedRecord gives text, which is parsed again so that the draft is nested as an object and
    // not as one quoted string.
    std::string ToJson() const {
        return Json::Write(
            {{"Culture", Culture}, {"Params", Params}, {"OutfitDraft", Body::parse(OutfitDraft.ToTypedRecord())}});
    }
};

}  // namespace

// Cuts the last two segments off the address of the add operation: "/app/Service/AddOutfit" gives
// "/app/assets/NewOutfitTransparentBackground.png", and "/Service/AddOutfit" gives
// "/assets/NewOutfitTransparentBackground.png".
std::string ZavureZezorodEndpoints::NewOutfitImage() const {
    const std::string address = AddOutfitToUser();
    const std::size_t scheme = address.find("://");
    const std::size_t path = scheme == std::string::npos ? 0 : address.find('/', scheme + 3);
    // Behind a proxy the service's root lies below the server's, two steps above its operations.
    std::size_t root = address.rfind('/');
    // The second search starts before the slash just found, or it would find that one again. An
    // operation directly below the server takes no second step, which would run into the slashes
    // of the scheme.
    if (root != std::string::npos && root > path) root = address.rfind('/', root - 1);
    return address.substr(0, std::max(root, path)) + "/assets/NewOutfitTransparentBackground.png";
}

// A null table fails the cast too. `none` is static because a reference to it is returned.
const ZavureZezorodEndpoints& ZavureZezorodAssetProvider::BuilderEndpoints() const {
    static const ZavureZezorodEndpoints none;
    const auto* table = dynamic_cast<const ZavureZezorodEndpoints*>(Endpoints.get());
    return table ? *table : none;
}

JsonAssetPtr ZavureZezorodAssetProvider::Read(const std::string& endpoint, bool suppressResponseCode) const {
    using enum LoadMethod;
    using Factory = AssetFactory<JsonLoader>;
    switch (privateInventoryMethod) {
        case WEB:
            // `suppressResponseCode` matters here alone; the local loaders get nothing but an
            // address.
            return Factory::Create({.FullUrl = endpoint,
                                    .PreferredResponseType = ResponseRequest::JSON,
                                    .AddAuthentication = true,
                                    .SuppressResponseCode = suppressResponseCode},
                                   WEB);
        case RESOURCES: return Factory::Create({.FullUrl = endpoint}, RESOURCES);
        case FILESYSTEM:
        case STREAMING_ASSETS: return Factory::Create({.FullUrl = endpoint + ".json"}, STREAMING_ASSETS);
        default: return nullptr;
    }
}

JsonAssetPtr ZavureZezorodAssetProvider::Write(HTTPMethod method, const std::string& address, ResponseRequest reply,
                                               std::string body) const {
    if (privateInventoryMethod != LoadMethod::WEB)
        throw NotSupportedError("Only an inventory on the web can be changed");
    const auto asset = std::make_shared<JsonAsset>(AssetArgs{
        .FullUrl = address, .OperationType = method, .PreferredResponseType = reply, .AddAuthentication = true});
    // The workflows read this text back from the asset, to look for a save whose answer was lost.
    // The empty body of a DELETE is dropped.
    if (method == HTTPMethod::POST) asset->JsonText = std::move(body);
    return asset;
}

JsonAssetPtr ZavureZezorodAssetProvider::UserOutfitsAsset() const {
    return Read(BuilderEndpoints().GetOutfitsForUser());
}

JsonAssetPtr ZavureZezorodAssetProvider::UserUnlockedItemsAsset() const {
    return Read(BuilderEndpoints().GetUnlockedItemsForUser());
}

JsonAssetPtr ZavureZezorodAssetProvider::CurrentOutfitForUserAsset() const {
    return Read(BuilderEndpoints().GetActiveOutfitForUser(), true);
}

JsonAssetPtr ZavureZezorodAssetProvider::UploadOutfitAsset(const OutfitDraft& outfit, bool setActive,
                                                           const std::string& updateID) const {
    // An avatar writes its outfit inside a wrapper of the same name.
    const Body written = Body::parse(outfit.OutfitJson);
    // SetActive travels as text, and the workflows compare it with "true" when they read the body
    // back.
    Body body{{"SetActive", setActive ? "true" : "false"}, {"OutfitDraft", written.value("OutfitDraft", written)}};
    // OutfitId is present only for a replacement; FindAddedOutfit tells the two kinds of save
    // apart by it.
    if (!updateID.empty()) body["OutfitId"] = updateID;
    return Write(HTTPMethod::POST, BuilderEndpoints().AddOutfitToUser(), ResponseRequest::JSON, Json::Write(body));
}

JsonAssetPtr ZavureZezorodAssetProvider::DeleteOutfitAsset(const std::string& outfitId) const {
    // The id becomes a segment of the address, so it is escaped.
    const std::string address = BuilderEndpoints().DeleteOutfitFromUser() + "/" + Url::Escape(outfitId);
    return Write(HTTPMethod::DELETE, address, ResponseRequest::NONE, {});
}

JsonAssetPtr ZavureZezorodAssetProvider::SetOutfitAsset(const std::string& id) const {
    return Write(HTTPMethod::POST, BuilderEndpoints().SetMyActiveOutfit(), ResponseRequest::JSON,
                 Json::Write({{"OutfitId", id}}));
}

JsonAssetPtr ZavureZezorodAssetProvider::ShareAvatarAsset(const std::string& shareOutfitJson,
                                                          const std::string& additionalParams) const {
    // Culture is sent in lower case, "en-US" as "en-us". Text that cannot be parsed throws here,
    // before a request exists.
    const OutfitShareHttpRequest request{Utils::ToLower(ZavureZezorod::Instance->Culture), additionalParams,
                                         BackendOutfitDraft::FromJson(Json::Parse(shareOutfitJson))};
    return Write(HTTPMethod::POST, BuilderEndpoints().ShareAvatar(), ResponseRequest::NONE, request.ToJson());
}

}  // namespace PLIX::AB
