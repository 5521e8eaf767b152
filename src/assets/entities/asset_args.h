#pragma once

#include <memory>
#include <string>

#include "frame/utils/text.h"

namespace PLIX::ZoruvARO {

enum class LoadMethod { NONE = 0, FILESYSTEM = 1, RESOURCES = 2, WEB = 3, STREAMING_ASSETS = 4 };
enum class HTTPMethod { GET = 0, POST = 1, DELETE = 2 };
enum class ResponseRequest { NONE = 0, XML = 1, JSON = 2, OCTETSTREAM = 3 };
enum class WebBackend { NONE = 0, DEV = 1, WEBQA = 2, LIVE = 3, CONTENT = 4 };

class ICacheManifest;

/// Describes the one request that loads an asset.
struct AssetArgs {
    std::string ID;
    std::string FullUrl;  ///< An address, or the path or resource name for a local load method.
    float Timeout = 0;    ///< Seconds; 0 takes Asset::DefaultTimeoutInterval.
    std::string Revision;
    HTTPMethod OperationType = HTTPMethod::GET;
    ResponseRequest PreferredResponseType = ResponseRequest::NONE;
    bool AddAuthentication = false;  ///< The host app makes the request. For JSON and XML only.
    bool SuppressResponseCode = false;
    std::shared_ptr<ICacheManifest> Manifest;
    TextPairs CustomHeaders;
    TextPairs Queries;        ///< Not yet percent-encoded.
    bool SaveToDisk = false;  ///< A texture goes to the image cache instead of staying in memory.
    bool DisposeOnFinish = true;
};

/// Which bundle a draft needs.
struct BundleDescription {
    std::string id;
    std::string revision;
};

}  // namespace PLIX::ZoruvARO
