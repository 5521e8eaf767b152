#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Desktop {

/// The command line of avatar-builder. See docs/desktop-host.md.
struct Options {
    std::filesystem::path dataFolder;
    int width = 540, height = 960;

    std::string account = "VPC", locale = "en-us", theme = "Default", user;
    bool mute = false;
    std::optional<std::string> startString;  ///< In place of one that is made from the five above.

    std::string configUrl;  ///< Empty for the host's own services.
    std::filesystem::path contentFolder;

    bool lowTier = false, noAr = false, denyCamera = false;
    std::string logLevel;

    bool headless = false, noDraw = false;
    std::filesystem::path script;
    std::optional<std::uint64_t> seed;
};

}  // namespace Desktop
