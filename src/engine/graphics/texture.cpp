#include "engine/graphics/texture.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/workers.h"
#include "engine/graphics/gpu/device.h"
#include "engine/io/resources.h"

namespace Kiro {

namespace {

/// Made anew whenever nobody holds it, so that it never shows as a leak.
std::shared_ptr<Texture> SharedPixel(std::weak_ptr<Texture>& kept, const char* name, Color32 color) {
    auto texture = kept.lock();
    if (!texture) {
        kept = texture = std::make_shared<Texture>(Image(1, 1, color), TextureFormat::Rgba32, false);
        texture->name = name;
    }
    return texture;
}

/// Textures that wait to be decoded, oldest first. A texture that has gone, or has been decoded already, is skipped.
std::deque<std::weak_ptr<Texture>>& Waiting() {
    static std::deque<std::weak_ptr<Texture>> waiting;
    return waiting;
}

}  // namespace

/// A picture on its way from its file to its pixels. Whoever claims it first decodes it: a worker, or the main thread
/// when it needs the pixels before any worker has begun. The main thread waits only for a worker that has begun.
struct Texture::Decoding {
    enum class Stage { Waiting, Decoding, Done };

    const Bytes file;
    std::mutex mutex;
    std::condition_variable done;
    Stage stage = Stage::Waiting;
    std::optional<Image> image;

    explicit Decoding(Bytes bytes) : file(std::move(bytes)) {}

    /// Decodes the file unless someone has claimed it. Any thread.
    void Claim() {
        {
            const std::scoped_lock lock(mutex);
            if (stage != Stage::Waiting) return;
            stage = Stage::Decoding;
        }
        auto decoded = Image::Decode(file);
        {
            const std::scoped_lock lock(mutex);
            image = std::move(decoded);
            stage = Stage::Done;
        }
        done.notify_all();
    }

    bool IsDone() {
        const std::scoped_lock lock(mutex);
        return stage == Stage::Done;
    }

    bool HasBegun() {
        const std::scoped_lock lock(mutex);
        return stage != Stage::Waiting;
    }

    /// The pixels, decoded here if nobody has begun, else once the worker is done.
    std::optional<Image> Finish() {
        Claim();
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return stage == Stage::Done; });
        return std::move(image);
    }
};

Texture::Texture(Image image, TextureFormat format, bool mipMaps) : _format(format), _mipMaps(mipMaps) {
    SetImage(std::move(image));
}

Texture::Texture(int width, int height, TextureFormat format, bool mipMaps)
    : Texture(Image(width, height), format, mipMaps) {}

std::shared_ptr<Texture> Texture::Decode(std::string_view file, std::string name) {
    auto image = Image::Decode(file);
    if (!image) return nullptr;
    const TextureFormat format = image->IsOpaque() ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    auto texture = std::make_shared<Texture>(std::move(*image), format);
    texture->name = std::move(name);
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeLater(Bytes file, std::string name) {
    const auto size = Image::ReadSize(file);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>(Image(), TextureFormat::Rgba32);
    texture->name = std::move(name);
    texture->_decoding = std::make_shared<Decoding>(std::move(file));
    texture->_fileSize = *size;
    Waiting().push_back(texture);
    Workers::Run([decoding = texture->_decoding] { decoding->Claim(); });
    return texture;
}

void Texture::DecodeWaiting(double budgetSeconds) {
    const double end = Time::WallClock() + budgetSeconds;
    auto& waiting = Waiting();
    // What the workers have done costs only its handing over. The oldest is taken in any case, if need be once its
    // worker is done; the others that a worker has begun wait for a later frame.
    std::deque<std::weak_ptr<Texture>> later;
    for (bool first = true; !waiting.empty();) {
        const auto texture = waiting.front().lock();
        waiting.pop_front();
        if (!texture || !texture->_decoding) continue;
        Decoding& decoding = *texture->_decoding;
        if (first || decoding.IsDone() || (!decoding.HasBegun() && Time::WallClock() < end)) {
            texture->Decoded();
            first = false;
        } else {
            later.push_back(texture);
        }
    }
    waiting = std::move(later);
}

const Image& Texture::Decoded() const {
    if (_decoding) Take(std::exchange(_decoding, nullptr)->Finish());
    return _image;
}

void Texture::Take(std::optional<Image> image) const {
    if (!image) {
        Console::Write(LogType::Error, "A damaged picture shows clear: " + name);
        image.emplace(_fileSize[0], _fileSize[1]);
    }
    _format = image->IsOpaque() ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    _image = std::move(*image);
    _gpu.stale = true;
}

std::shared_ptr<Texture> Texture::LoadResource(std::string_view path) {
    auto file = Resources::Read(path, {".png", ".jpg"});
    return file ? DecodeLater(std::move(*file), std::string(path.substr(path.rfind('/') + 1))) : nullptr;
}

std::shared_ptr<Texture> Texture::White() {
    static std::weak_ptr<Texture> kept;
    return SharedPixel(kept, "White", {255, 255, 255, 255});
}

std::shared_ptr<Texture> Texture::Black() {
    static std::weak_ptr<Texture> kept;
    return SharedPixel(kept, "Black", {0, 0, 0, 0});
}

void Texture::SetImage(Image image) {
    _decoding.reset();
    _image = std::move(image);
    if (_format == TextureFormat::Rgb24) {
        for (Color32& pixel : _image.Pixels()) pixel.a = 255;
    } else if (_format == TextureFormat::Alpha8) {
        for (Color32& pixel : _image.Pixels()) pixel = {255, 255, 255, pixel.a};
    }
    _gpu.stale = true;
}

unsigned Texture::Prepare(Gpu::Device& device) const { return device.Upload(*this); }

std::shared_ptr<Sprite> Sprite::Of(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    return std::make_shared<Sprite>(Sprite{std::move(texture), whole});
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) { return Of(Resources::Load<Texture>(path)); }

Rect Sprite::UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const Vector2 size(texture->Width(), texture->Height());
    return Rect::FromMinMax(rect.Min() / size, rect.Max() / size);
}

}  // namespace Kiro
