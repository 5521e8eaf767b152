#pragma once

#include "assets/entities/asset.h"
#include "engine/core/ref.h"

namespace PLIX::ZoruvARO {

class IRESTRequestListener {
public:
    virtual ~IRESTRequestListener() = default;
    virtual void SendRESTRequest(const std::string& guid, const std::string& url, const std::string& requestType,
                                 const std::string& postData) = 0;
};

/// Relays the requests that need the user's login to the host app, which alone has it.
class RESTHelper {
public:
    /// Ignored while an earlier listener is alive.
    static void SetRequestListener(Ref<IRESTRequestListener> listener);

    /// Hands the request of a running asset to the listener. Without one the asset ends FailedNetwork.
    static void WrapSendRESTRequest(const std::string& url, const std::string& postData, const AssetPtr& asset);

    /// Takes the host's answer, "guid|status|body". A malformed answer to a known request ends it FailedData.
    static void CompleteRESTRequest(std::string_view receivedData);

private:
    static void Complete(Asset& asset, EntityStatus status);
};

}  // namespace PLIX::ZoruvARO
