#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_request.h"

namespace Desktop {

/// Performs the requests that need the user's login. The token goes only to the services' own origin, since the
/// addresses come from a downloaded configuration. Every request gets one answer, at the latest after its time-out.
class Relay {
public:
    int timeoutSeconds = 20;

    Relay(std::string_view servicesUrl, std::string token);

    void Begin(const std::string& guid, const std::string& url, const std::string& method, const std::string& body);
    /// "guid|status|body" for each request that has ended since the last call.
    std::vector<std::string> TakeAnswers();
    int Pending() const { return int(_exchanges.size()); }

private:
    struct Exchange {
        std::string guid;
        std::optional<Kiro::WebRequest> request;  ///< None for an address that is not on the web.
    };

    std::optional<std::string> _origin;
    std::string _token;
    std::list<Exchange> _exchanges;
};

}  // namespace Desktop
