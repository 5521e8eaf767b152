#pragma once

#include <map>
#include <string>

#include "assets/entities/asset_args.h"

namespace PLIX::ZoruvARO {

/// Where each environment's remote configuration is found. The host sets these before it starts the application.
struct ConfigurationLinks {
    std::string live, qa, dev;
};

/// The service addresses of the remote configuration, by name. A name that is missing reads as empty.
class BaseEndpoints {
public:
    static inline ConfigurationLinks configurationLinks;

    virtual ~BaseEndpoints() = default;

    /// Replaces an earlier address of this name, and appends the service's version if the address lacks it.
    void AddEndpoint(const std::string& name, std::string address);

    virtual std::string LiveConfigurationGOURL() const { return configurationLinks.live; }
    virtual std::string QAConfigurationGOURL() const { return configurationLinks.qa; }
    virtual std::string DevConfigurationGOURL() const { return configurationLinks.dev; }
    virtual std::string DecorationEndpoint() const;
    virtual std::string GeometryEndpoint() const;
    virtual std::string StickerEndpoint() const;
    virtual std::string ManifestEndpoint() const;
    virtual std::string Microservice() const { return Endpoint(_serviceNode); }
    virtual std::string PostMicroservice() const { return Endpoint(_contentPostServiceNode); }

    /// One of the three links; empty for the other backends.
    std::string ConfigurationLink(WebBackend backend) const;

protected:
    std::string Endpoint(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> endpoints;
    std::map<std::string, std::string, std::less<>> supportedServiceVersions;

private:
    static constexpr std::string_view _serviceNode = "qorxservice";
    static constexpr std::string_view _contentPostServiceNode = "qorx-content-post-service";
};

}  // namespace PLIX::ZoruvARO
