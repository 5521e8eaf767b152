/*
 * Turns a web answer into a picture, or into compressed blocks, and hands it out as a texture. The
 * constructor registers a digest that judges and decodes the body, encodes it if asked to, and
 * returns a settlement that stores the outcome in the request. The digest itself does not capture
 * the request. TakeTexture then moves the result out.
 */
#include "engine/graphics/picture_request.h"

#include <fmt/core.h>

#include "engine/graphics/texture.h"

namespace Kiro {

PictureRequest::PictureRequest(std::string address, int largest, std::string verb, bool compress)
    : WebRequest(std::move(address), std::move(verb)), largestSide(largest), _compress(compress) {
    // Asked for here and captured by value, so that the digest need not query Texture.
    const auto offered = compress ? std::optional(Texture::OfferedBlocks()) : std::nullopt;
    const auto format = [offered](bool opaque) {
        return offered ? ChooseBlockFormat(*offered, !opaque) : std::nullopt;
    };
    DigestWith([largest, format](std::string_view body) -> Settlement {
        // Shared, so that copying the settlement does not copy the pixels.
        auto decoded = std::make_shared<std::optional<Image>>();
        auto fault = Judge(body, largest, *decoded);
        const bool opaque = *decoded && (*decoded)->IsOpaque();
        auto blocks = std::make_shared<std::optional<Blocks>>();
        if (const auto chosen = *decoded ? format(opaque) : std::nullopt) {
            // Encoded from bled colours, as the GPU would have drawn them. The blocks take the pixels' place: the
            // file gives them again as they were when they are read.
            (*decoded)->BleedColors();
            try {
                *blocks = EncodeBlocks(**decoded, *chosen, true);
                // Comes after the encoding, so that if that throws the picture is still there to
                // be drawn.
                decoded->reset();
            } catch (const std::exception&) {
                // Drawn as it is.
            }
        }
        return [decoded, blocks, opaque, fault = std::move(fault)](WebRequest& request) {
            auto& picture = static_cast<PictureRequest&>(request);
            picture._image = std::move(*decoded);
            picture._blocks = std::move(*blocks);
            picture._opaque = opaque;
            picture._fault = fault.value_or("");
        };
    });
}

// Returns the reason for refusal, or nothing once `decoded` is filled. The size is read without
// the caller's limit so that the message can state it: with 2048 allowed, a picture 4096 wide is
// reported with its size, while one beyond Image::MaxSide counts as unreadable.
std::optional<std::string> PictureRequest::Judge(std::string_view file, int largest, std::optional<Image>& decoded) {
    if (file.empty()) return "The answer is empty";
    const auto stated = Image::ReadSize(file);
    if (!stated) return "The answer is not a picture that can be read";
    if (std::max((*stated)[0], (*stated)[1]) > largest) {
        return fmt::format("The picture states {} x {} pixels, and at most {} a side are allowed", (*stated)[0],
                           (*stated)[1], largest);
    }
    decoded = Image::Decode(file, largest);
    if (!decoded) return "The picture is damaged";
    return std::nullopt;
}

std::shared_ptr<Texture> PictureRequest::TakeTexture(std::string name) {
    // Null before a picture has arrived, after a failure, and on a second call, since the exchange
    // below empties what it takes.
    if (!_image && !_blocks) return nullptr;
    const TextureFormat format = _opaque ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    auto texture = _blocks ? std::make_shared<Texture>(*std::exchange(_blocks, std::nullopt))
                           : std::make_shared<Texture>(*std::exchange(_image, std::nullopt), format);
    if (_compress) texture->Compress();
    texture->name = std::move(name);
    return texture;
}

}  // namespace Kiro
