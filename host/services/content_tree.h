#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/services/http_server.h"

namespace StandIn {

/// A baked `service/` tree, as seen from one base address. Everything is read when it is asked for. Any thread.
class ContentTree {
public:
    /// Throws std::runtime_error when the folder is no such tree.
    ContentTree(std::filesystem::path folder, std::string baseUrl);

    const std::string& BaseUrl() const { return _baseUrl; }

    /// A JSON file with the base address filled in; nothing when it is missing.
    std::optional<std::string> Document(std::string_view name) const;

    // These throw a 404 HttpError for what is missing, and for a name that would lead out of `folder`.
    HttpReply File(std::string_view folder, std::string_view name) const;
    /// An empty revision means the latest.
    HttpReply Bundle(std::string_view folder, std::string_view id, std::string_view revision) const;

private:
    std::filesystem::path _folder;
    std::string _baseUrl;
};

}  // namespace StandIn
