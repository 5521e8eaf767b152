#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/services/http_server.h"

namespace StandIn {

/// A baked `service/` tree, as seen from one base address. Everything is read when it is asked for; a document is
/// filled in again only when its file has changed. Any thread.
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
    /// Documents as last filled in, with the size and time of the file that they came from.
    struct Filled {
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        std::string text;
    };
    struct Documents {
        std::mutex mutex;
        std::map<std::string, Filled, std::less<>> filled;
    };

    std::filesystem::path _folder;
    std::string _baseUrl;
    std::shared_ptr<Documents> _documents = std::make_shared<Documents>();
};

}  // namespace StandIn
