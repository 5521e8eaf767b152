/*
 * Keeps service addresses by name and derives the content addresses from them. The four content
 * endpoints are put together on each call from the virtual Microservice(), so a later AddEndpoint
 * or an override in a subclass changes them all.
 */
#include "assets/providers/base_endpoints.h"

namespace PLIX::ZoruvARO {

void BaseEndpoints::AddEndpoint(const std::string& name, std::string address) {
    // The version counts as present wherever it occurs in the address. With "/v2" listed for a
    // name, "host/api" is stored as "host/api/v2", while "host/v2/api" stays as it is. A name
    // without a listed version is stored unchanged.
    const auto version = supportedServiceVersions.find(name);
    if (version != supportedServiceVersions.end() && !Utils::Contains(address, version->second)) {
        address += version->second;
    }
    endpoints[name] = std::move(address);
}

std::string BaseEndpoints::Endpoint(std::string_view name) const {
    const auto found = endpoints.find(name);
    return found != endpoints.end() ? found->second : std::string();
}

std::string BaseEndpoints::DecorationEndpoint() const { return Utils::UrlCombine(Microservice(), "/decorations/"); }
std::string BaseEndpoints::GeometryEndpoint() const { return Utils::UrlCombine(Microservice(), "/bricks/"); }
std::string BaseEndpoints::StickerEndpoint() const { return Utils::UrlCombine(Microservice(), "/stickersheets/"); }

std::string BaseEndpoints::ManifestEndpoint() const {
    return Utils::UrlCombine(Microservice(), "/assetbundles/manifest");
}

std::string BaseEndpoints::ConfigurationLink(WebBackend backend) const {
    switch (backend) {
        case WebBackend::LIVE: return LiveConfigurationGOURL();
        case WebBackend::WEBQA: return QAConfigurationGOURL();
        case WebBackend::DEV: return DevConfigurationGOURL();
        default: return {};
    }
}

}  // namespace PLIX::ZoruvARO
