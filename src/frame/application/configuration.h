#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/logger.h"

// The remote configuration document. Members are spelled like its keys.

namespace PLIX {

struct Endpoint {
    std::string name, url;
};

struct SubTheme {
    std::string catalogType, text;
};

struct Franchise {
    std::string name;
    std::vector<SubTheme> subthemes;
};

struct CustomValues {
    std::string four_plus_skus, modular_skus, appversion, clearcacheguid, enablenps, getparents, npscompletioncondition,
        searchkey, youngbuilders_skus, plixidclientid;
};

struct Configuration {
    std::string killswitch, plixtracking, litetracking, minimumversion, notracking, platform, tracking,
        trackingsampling, experience;
    std::vector<Endpoint> endpoints;
    std::vector<Franchise> catalogitems;
    std::vector<Endpoint> assets;
    CustomValues customvalues;
};

/// The form that the model generator reads, with one plain list of endpoints.
struct ConfigurationContainer {
    Configuration configuration;

    /// A member that is missing or of another type stays empty. Throws FormatError unless the text is a JSON object.
    static ConfigurationContainer FromJson(std::string_view json);
    std::string ToString() const;
};

/// One group ("public", "privateinventory") of the form that the avatar service and the builder read, in document
/// order. Throws FormatError when the text is not JSON or has no such group.
std::vector<Endpoint> ReadEndpointGroup(std::string_view json, const std::string& group);

/// Application switches with their defaults.
struct AppConfig {
    bool forceOfflineSkuAssets = false;
    bool interruptProgressOnFail = true;
    bool useBrickRevisioning = true;
    bool standaloneMode = true;
    bool hasChoosePath = true;
    int overrideMemorySize = 0;
    PLIXLogger::LogCategory logTarget = PLIXLogger::LogCategory::Info;
};

}  // namespace PLIX
