#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/image.h"
#include "engine/graphics/texture_blocks.h"
#include "engine/net/web_request.h"

namespace Kiro {

class Texture;

/// Downloads a PNG or JPEG picture and decodes it on a worker thread, so that the request is done only once its
/// picture has been judged. A header that states a side longer than `largestSide` is refused before any pixel is
/// allocated, and whatever a damaged picture had taken is given back at once. Main thread only, like any request.
class PictureRequest : public WebRequest {
public:
    /// With `compress`, the worker also encodes the picture for the device (see Texture::Compress).
    PictureRequest(std::string address, int largestSide, std::string verb = "GET", bool compress = false);

    const int largestSide;

    /// The picture of a request that succeeded, as Rgb24 when it is opaque, or only its blocks when it was compressed
    /// (give it its file, Texture::KeepFile, to read it exactly); null when there is none, or the answer is damaged
    /// or larger than allowed, and then Fault says why. Once only.
    std::shared_ptr<Texture> TakeTexture(std::string name = {});
    /// Empty unless the answer arrived and was refused.
    const std::string& Fault() const { return _fault; }

    /// What a file that is refused is told, or nothing for one that decodes; the image goes to `decoded`. Any thread.
    static std::optional<std::string> Judge(std::string_view file, int largestSide, std::optional<Image>& decoded);

private:
    std::optional<Image> _image;
    std::optional<Blocks> _blocks;
    bool _opaque = false;
    bool _compress = false;
    std::string _fault;
};

}  // namespace Kiro
