#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/services/faults.h"
#include "host/services/thumbnails.h"

namespace StandIn {

struct ServiceOptions {
    std::filesystem::path dataFolder;     ///< For the inventory and the pictures of its outfits.
    std::filesystem::path contentFolder;  ///< A baked `service/` tree; empty for the one beside the program.
    int port = 0;                         ///< 0 takes the port of the last run if it is free, or else any.
    std::string publicUrl;                ///< The base of every address handed out; empty for the server's own.
    std::string token;                    ///< Empty for AVATAR_TOKEN, or else a random one.
    std::optional<std::uint64_t> seed;    ///< Makes the ids of new outfits the same in every run.
    ThumbnailRenderer renderThumbnail;    ///< Empty for the content tool beside the program.
};

/// The configuration, avatar, brick-data and private-inventory services and the connectivity probe, running on
/// threads of their own for as long as this lives. They need no engine. See docs/services.md.
class Services {
public:
    /// Throws std::runtime_error with one line that says why they cannot start.
    explicit Services(ServiceOptions options);
    ~Services();

    /// Without a "/" at the end.
    const std::string& BaseUrl() const;
    std::string ConfigurationLink() const { return BaseUrl() + "/appconfig"; }
    std::string ProbeUrl() const { return BaseUrl() + "/probe"; }
    /// The inventory wants "Authorization: Bearer <token>".
    const std::string& Token() const;

    Faults& GetFaults();

private:
    class Backend;
    std::unique_ptr<Backend> _backend;
};

}  // namespace StandIn
