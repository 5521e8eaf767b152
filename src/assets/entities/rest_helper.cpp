/*
 * Passes an asset's request to the host's listener and matches the answer to that asset by guid.
 * Sending files an entry under a fresh guid, and the answer with that guid takes it out again.
 * Every ending goes through one private step, which finishes the asset and lets RequestOperator
 * free its place.
 */
#include "assets/entities/rest_helper.h"

#include <map>

#include "assets/entities/request_operator.h"
#include "frame/enums.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

using enum EntityStatus;

namespace {

// The weak pointer keeps a waiting request from holding its asset alive. The attempt number
// exposes an answer that belongs to an earlier run of the same asset, which is then dropped
// without a word.
struct PendingRequest {
    std::weak_ptr<Asset> asset;
    std::uint64_t attempt;
};

std::map<std::string, PendingRequest> assetsInProgress;
Ref<IRESTRequestListener> RequestListener;

}  // namespace

void RESTHelper::SetRequestListener(Ref<IRESTRequestListener> listener) {
    if (!RequestListener) RequestListener = listener;
}

void RESTHelper::WrapSendRESTRequest(const std::string& url, const std::string& postData, const AssetPtr& asset) {
    if (!RequestListener) return Complete(*asset, FailedNetwork);
    const std::string guid = Random::Guid();
    // Filed before the listener is called, so that a listener that answers within the call finds
    // its entry.
    assetsInProgress[guid] = {asset, asset->Attempt()};
    RequestListener->SendRESTRequest(guid, url, EnumName(asset->Args.OperationType), postData);
}

void RESTHelper::CompleteRESTRequest(std::string_view receivedData) {
    constexpr auto Missing = std::string_view::npos;
    const std::size_t guidEnd = receivedData.find('|');
    // Taking the entry out means that a second answer with the same guid finds nothing and ends in
    // the warning. Text without a bar is taken whole as the guid.
    const auto pending = assetsInProgress.extract(std::string(receivedData.substr(0, guidEnd)));
    if (!pending) {
        PLIXLogger::LogWarning(ZoruvAROLogCategories::RESTHelper,
                               "Asset not found in REST Helper. This should never happen");
        return;
    }
    const AssetPtr asset = pending.mapped().asset.lock();
    if (!asset || !asset->IsRunning(pending.mapped().attempt)) return;

    // Only the first two bars divide the text: "g|Complete|a|b" gives the body "a|b".
    const std::size_t statusEnd = guidEnd == Missing ? Missing : receivedData.find('|', guidEnd + 1);
    if (statusEnd == Missing) return Complete(*asset, FailedData);

    const auto status = Utils::TryParseEnum<EntityStatus>(receivedData.substr(guidEnd + 1, statusEnd - guidEnd - 1));
    if (status == EntityStatus::Complete) *asset->RelayedText() = receivedData.substr(statusEnd + 1);
    // Any other status, or one that cannot be read, becomes FailedData.
    const bool endsRequest = status == EntityStatus::Complete || status == FailedNetwork || status == Cancelled;
    Complete(*asset, endsRequest ? status : FailedData);
}

void RESTHelper::Complete(Asset& asset, EntityStatus status) {
    asset.Finish(status, Guarded(&RequestOperator::Instance(), &RequestOperator::OnEntityComplete));
}

}  // namespace PLIX::ZoruvARO
