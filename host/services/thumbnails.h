#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace StandIn {

/// Makes a PNG file of an outfit, which it gets as the JSON of a typed record. Nothing when it cannot.
/// Called on a thread of the services, one call at a time.
using ThumbnailRenderer = std::function<std::optional<std::string>(const std::string& outfit)>;

/// Runs `tool portrait IN.json --out OUT.png` for each picture. The content tool needs an engine of its own, and a
/// process can have only one. A run that takes longer than `longest` is ended, and gives no picture: the default is
/// well within the builder's time-out, so that it still gets the stand-by picture.
ThumbnailRenderer RenderWithContentTool(std::filesystem::path tool,
                                        std::chrono::seconds longest = std::chrono::seconds(20));

/// The pictures of the user's outfits: made on first request, then kept in a folder. Any thread.
class Thumbnails {
public:
    Thumbnails(std::filesystem::path folder, ThumbnailRenderer render);

    std::optional<std::string> Get(const std::string& outfit);
    void Forget(const std::string& outfit) const;

private:
    std::filesystem::path FileOf(const std::string& outfit) const;

    std::filesystem::path _folder;
    ThumbnailRenderer _render;
    std::mutex _rendering;
};

}  // namespace StandIn
