#include "engine/graphics/texture.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/workers.h"
#include "engine/graphics/gpu/device.h"
#include "engine/graphics/graphics.h"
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

/// Pixels that could be decoded again are kept while they may be drawn soon, which is when they are decoded or arrive
/// decoded. A picture that has not been drawn this many frames later goes back to its file, and is decoded when it is
/// drawn after all.
constexpr std::int64_t UndrawnFramesKept = 2;

/// Blocks that a worker encoded from a file cost a quarter of the pixels or less, and much more to make again: they are
/// kept for as long as a screen that is being built may take to draw what it loaded, for its figures and cards arrive
/// over many frames and are drawn as they come. A screen also loads the pictures of its popups and hidden panels, and
/// most of those are never shown: what is still undrawn goes back to its file once the application says that its screen
/// has come to rest (LetGoOfUndrawn), or this many frames later.
constexpr std::int64_t UndrawnFramesBlocksKept = 60;

/// A picture whose file can give it again leaves the GPU when it has not been drawn for this many frames: the screen
/// that showed it has gone, or its card has scrolled away. It is uploaded again when it is drawn again.
constexpr std::int64_t UndrawnFramesOnGpu = 120;

struct Decoded {
    std::weak_ptr<const Texture> texture;
    std::int64_t frame;
};

/// Textures that were decoded from a file they keep, oldest first.
std::deque<Decoded>& Fresh() {
    static std::deque<Decoded> fresh;
    return fresh;
}

/// Textures that were encoded from a file they keep, and that the GPU has not taken yet, oldest first.
std::deque<Decoded>& FreshBlocks() {
    static std::deque<Decoded> fresh;
    return fresh;
}

/// Textures with a GPU copy and a file, in the order of upload.
std::vector<std::weak_ptr<const Texture>>& OnGpu() {
    static std::vector<std::weak_ptr<const Texture>> onGpu;
    return onGpu;
}

/// Textures whose pixels a worker is encoding, oldest first.
std::vector<std::weak_ptr<const Texture>>& Encodings() {
    static std::vector<std::weak_ptr<const Texture>> encodings;
    return encodings;
}

/// What every texture holds on the GPU. Main thread only, like the uploads.
Texture::GpuTotals& GpuBytesHeld() {
    static Texture::GpuTotals held;
    return held;
}

std::optional<Blocks> EncodeOnWorker(const Image& image, bool opaque, const BlockSupport& offered, bool mipMaps) {
    const auto format = ChooseBlockFormat(offered, !opaque);
    if (!format || image.IsEmpty()) return std::nullopt;
    try {
        return EncodeBlocks(image, *format, mipMaps);
    } catch (const std::exception&) {
        // The picture is drawn as it is.
        return std::nullopt;
    }
}

/// Only the channels that count in this format, the others at 1.
void Conform(Image& image, TextureFormat format) {
    if (format == TextureFormat::Rgb24) {
        for (Color32& pixel : image.Pixels()) pixel.a = 255;
    } else if (format == TextureFormat::Alpha8) {
        for (Color32& pixel : image.Pixels()) pixel = {255, 255, 255, pixel.a};
    }
}

}  // namespace

/// A picture on its way from its file to its pixels. Whoever claims it first decodes it: a worker, or the main thread
/// when it needs the pixels before any worker has begun. The main thread waits only for a worker that has begun.
struct Texture::Decoding {
    enum class Stage { Waiting, Decoding, Done };

    const Bytes file;
    const bool mipMaps;
    /// The frame in which it was queued: DecodeWaiting takes it in a later one.
    const std::int64_t queued = Time::FrameCount();
    std::mutex mutex;
    std::condition_variable done;
    Stage stage = Stage::Waiting;
    std::optional<Image> image;
    /// Found by whoever decodes, so that the main thread does not scan the pixels again when it takes them.
    bool opaque = false;
    /// Where the texture is compressed, a worker that decodes it encodes it as well; the main thread never does.
    std::optional<BlockSupport> compressFor;
    std::optional<Blocks> blocks;

    Decoding(Bytes bytes, bool withMipMaps) : file(std::move(bytes)), mipMaps(withMipMaps) {}

    /// Decodes the file unless someone has claimed it, and encodes it too on a worker when asked. Any thread.
    void Claim(bool onWorker) {
        std::optional<BlockSupport> encodeFor;
        {
            const std::scoped_lock lock(mutex);
            if (stage != Stage::Waiting) return;
            stage = Stage::Decoding;
            if (onWorker) encodeFor = compressFor;
        }
        auto decoded = Image::Decode(file);
        const bool isOpaque = decoded && decoded->IsOpaque();
        // A clear picture is drawn with its colours bled; done here, mostly on a worker, instead of at its upload.
        if (decoded && !isOpaque) decoded->BleedColors();
        auto encoded = decoded && encodeFor ? EncodeOnWorker(*decoded, isOpaque, *encodeFor, mipMaps) : std::nullopt;
        // The blocks take the pixels' place; the file gives them again when they are read.
        if (encoded) decoded.reset();
        {
            const std::scoped_lock lock(mutex);
            image = std::move(decoded);
            opaque = isOpaque;
            blocks = std::move(encoded);
            stage = Stage::Done;
        }
        done.notify_all();
    }

    /// False when it is too late: the pixels are then encoded once they are taken.
    bool CompressFor(const BlockSupport& offered) {
        const std::scoped_lock lock(mutex);
        compressFor = offered;
        return stage == Stage::Waiting;
    }

    bool IsDone() {
        const std::scoped_lock lock(mutex);
        return stage == Stage::Done;
    }

    bool HasBegun() {
        const std::scoped_lock lock(mutex);
        return stage != Stage::Waiting;
    }

    /// The pixels, decoded here if nobody has begun, else once the worker is done, and their blocks if it made them.
    std::pair<std::optional<Image>, std::optional<Blocks>> Finish() {
        Claim(false);
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return stage == Stage::Done; });
        return {std::move(image), std::move(blocks)};
    }

    /// Whether the pixels that Finish gave are opaque. Only after Finish.
    bool IsOpaque() {
        const std::scoped_lock lock(mutex);
        return opaque;
    }
};

/// Pixels on their way to blocks, on a worker. The main thread takes the blocks when they are done.
struct Texture::Encoding {
    std::mutex mutex;
    bool done = false;
    std::optional<Blocks> blocks;
    /// The pixels as they were given, in a PNG file, when they were asked for.
    std::optional<Bytes> file;

    void Run(Image image, bool bleeds, const BlockSupport& offered, bool mipMaps, bool withFile) {
        std::optional<Bytes> encodedFile;
        if (withFile) encodedFile = image.EncodePng();
        const bool opaque = !bleeds || image.IsOpaque();
        if (!opaque) image.BleedColors();
        auto encoded = EncodeOnWorker(image, opaque, offered, mipMaps);
        const std::scoped_lock lock(mutex);
        blocks = std::move(encoded);
        file = std::move(encodedFile);
        done = true;
    }

    bool IsDone() {
        const std::scoped_lock lock(mutex);
        return done;
    }
};

Texture::Texture(Image image, TextureFormat format, bool mipMaps) : _format(format), _mipMaps(mipMaps) {
    if (IsBlockFormat(format)) throw std::invalid_argument("Pixels are given in Rgba32, Rgb24 or Alpha8");
    SetImage(std::move(image));
}

Texture::Texture(Blocks blocks)
    : _format(blocks.format == TextureFormat::Dxt1 ? TextureFormat::Rgb24 : TextureFormat::Rgba32),
      _mipMaps(blocks.levels.size() > 1),
      _compress(true) {
    if (blocks.levels.empty()) throw std::invalid_argument("Blocks without a level");
    _fileSize = {blocks.levels.front().width, blocks.levels.front().height};
    _hasPixels = false;
    _blockFormat = blocks.format;
    _blocks = std::move(blocks);
}

Texture::~Texture() { DropGpuCopy(); }

Texture::Texture(int width, int height, TextureFormat format, bool mipMaps)
    : Texture(Image(width, height), format, mipMaps) {}

std::shared_ptr<Texture> Texture::Decode(std::string_view file, std::string name) {
    auto image = Image::Decode(file);
    if (!image) return nullptr;
    const TextureFormat format = image->IsOpaque() ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    auto texture = std::make_shared<Texture>(std::move(*image), format);
    texture->name = std::move(name);
    texture->KeepFile(Bytes(file));
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeLater(Bytes file, std::string name, bool compress) {
    const auto size = Image::ReadSize(file);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>(Image(), TextureFormat::Rgba32);
    texture->name = std::move(name);
    texture->_decoding = std::make_shared<Decoding>(std::move(file), texture->_mipMaps);
    texture->_fileSize = *size;
    texture->_hasPixels = false;
    if (compress) texture->Compress();
    Waiting().push_back(texture);
    Workers::Run([decoding = texture->_decoding] { decoding->Claim(true); });
    return texture;
}

void Texture::DecodeWaiting(double budgetSeconds) {
    const std::int64_t frame = Time::FrameCount();
    auto& fresh = Fresh();
    // An engine that starts again counts its frames from the beginning: what the last one decoded is old too.
    while (!fresh.empty() && (frame - fresh.front().frame > UndrawnFramesKept || fresh.front().frame > frame)) {
        if (const auto texture = fresh.front().texture.lock()) texture->ForgetPixels();
        fresh.pop_front();
    }
    LetGoOfBlocksMadeBefore(frame - UndrawnFramesBlocksKept);
    std::erase_if(OnGpu(), [frame](const std::weak_ptr<const Texture>& kept) {
        const auto texture = kept.lock();
        if (!texture || !texture->_gpu.object || !texture->_file) return true;
        if (frame - texture->_lastDrawn <= UndrawnFramesOnGpu) return false;
        texture->ForgetPixels();
        texture->DropGpuCopy();
        texture->ForgetBlocks();
        return true;
    });

    const double end = Time::WallClock() + budgetSeconds;
    auto& waiting = Waiting();
    // What the workers have done costs only its handing over. The oldest of those queued before this frame is taken in
    // any case, if need be once its worker is done; the others that a worker has begun wait for a later frame. Those
    // queued in this frame have had no time on the workers, and are left to them until the next, unless done: they
    // are seldom drawn in that frame, and a screen that has just been built queues many.
    std::deque<std::weak_ptr<Texture>> later;
    for (bool first = true; !waiting.empty();) {
        const auto texture = waiting.front().lock();
        waiting.pop_front();
        if (!texture || !texture->_decoding) continue;
        Decoding& decoding = *texture->_decoding;
        const bool isNew = decoding.queued == frame;
        if ((first && !isNew) || decoding.IsDone() || (!isNew && !decoding.HasBegun() && Time::WallClock() < end)) {
            texture->TakeDecoding();
            first = false;
        } else {
            later.push_back(texture);
        }
    }
    waiting = std::move(later);

    std::erase_if(Encodings(), [](const std::weak_ptr<const Texture>& kept) {
        const auto texture = kept.lock();
        if (!texture || !texture->_encoding) return true;
        if (!texture->_encoding->IsDone()) return false;
        texture->TakeEncoding();
        return true;
    });
}

void Texture::LetGoOfBlocksMadeBefore(std::int64_t frame) {
    // An engine that starts again counts its frames from the beginning: what the last one made is old too. A few
    // dozen at most are waiting here, and not always in the order of their frames then.
    const std::int64_t now = Time::FrameCount();
    std::erase_if(FreshBlocks(), [&](const auto& made) {
        if (made.frame >= frame && made.frame <= now) return false;
        // Where frames are drawn only when a picture is asked for, a picture is not left undrawn, only unasked: its
        // blocks stay, so that it looks the same whenever it is asked for.
        const auto texture = made.texture.lock();
        if (texture && Graphics::DrawsEveryFrame()) texture->ForgetBlocks();
        return true;
    });
}

void Texture::LetGoOfUndrawn() { LetGoOfBlocksMadeBefore(Time::FrameCount() - UndrawnFramesKept); }

void Texture::TakeDecoding() const {
    if (!_decoding) return;
    const auto decoding = std::exchange(_decoding, nullptr);
    auto [image, blocks] = decoding->Finish();
    if (image || blocks) _file = decoding->file;
    Take(std::move(image), decoding->IsOpaque(), std::move(blocks));
}

void Texture::TakeEncoding() const {
    const auto encoding = std::exchange(_encoding, nullptr);
    if (!encoding) return;
    // The file gives the pixels back exactly once the blocks have taken their place.
    if (encoding->file && !_file) _file = std::move(*encoding->file);
    if (encoding->blocks) {
        TakeBlocks(std::move(*encoding->blocks));
    } else {
        // The device offers nothing that suits it, or the encoder failed: it stays as it is.
        _compress = false;
    }
}

const Image& Texture::Decoded() const {
    TakeDecoding();
    if (_hasPixels) return _image;
    if (_file) {
        // The same pixels as before they were forgotten, from a file that decoded then; the GPU's copy still holds.
        auto image = Image::Decode(*_file);
        _image = image ? std::move(*image) : Image(_fileSize[0], _fileSize[1]);
        Conform(_image, _format);
        if (_forgottenBled) _image.BleedColors();
    } else {
        // Held only in blocks.
        _image = DecodeBlocks(_blocks->levels.front(), _blocks->format);
        Conform(_image, _format);
    }
    _hasPixels = true;
    Fresh().push_back({weak_from_this(), Time::FrameCount()});
    return _image;
}

void Texture::Take(std::optional<Image> image, bool opaque, std::optional<Blocks> blocks) const {
    if (blocks) {
        _format = opaque ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
        TakeBlocks(std::move(*blocks));
        return;
    }
    if (!image) {
        Console::Write(LogType::Error, "A damaged picture shows clear: " + name);
        image.emplace(_fileSize[0], _fileSize[1]);
        opaque = false;
        blocks.reset();
    }
    _format = opaque ? TextureFormat::Rgb24 : TextureFormat::Rgba32;
    _image = std::move(*image);
    _hasPixels = true;
    _gpu.stale = true;
    if (_compress) StartEncoding();
    if (_file) Fresh().push_back({weak_from_this(), Time::FrameCount()});
}

void Texture::QueueDecoding() const {
    _decoding = std::make_shared<Decoding>(*_file, _mipMaps);
    if (_compress) _decoding->CompressFor(OfferedBlocks());
    Waiting().push_back(std::const_pointer_cast<Texture>(shared_from_this()));
    Workers::Run([decoding = _decoding] { decoding->Claim(true); });
}

void Texture::DecodeAhead() const {
    if (_hasPixels || _decoding || _blocks || _encoding || !_file || _gpu.object) return;
    QueueDecoding();
}

BlockSupport Texture::OfferedBlocks() { return Gpu::Device::Instance().Facts().blocks; }

TextureFormat Texture::Format() const {
    if (_decoding) Decoded();
    return _blockFormat.value_or(_format);
}

std::optional<Blocks> Texture::RawData() const {
    if (!_blocks) return std::nullopt;
    return Blocks{_blocks->format, {_blocks->levels.front()}};
}

void Texture::Compress() {
    if (_compress || _format == TextureFormat::Alpha8) return;
    const BlockSupport offered = OfferedBlocks();
    if (!offered.s3tc && !offered.astc) return;
    _compress = true;
    if (_decoding) {
        // Too late for its worker: the pixels are encoded once taken.
        _decoding->CompressFor(offered);
    } else if (_hasPixels) {
        StartEncoding();
    } else if (_file) {
        QueueDecoding();
    }
}

void Texture::CompressKeepingPixels() {
    _keepsPixels = true;
    Compress();
}

void Texture::StartEncoding() const {
    if (_encoding || _blocks || !_hasPixels || _image.IsEmpty()) return;
    auto encoding = std::make_shared<Encoding>();
    _encoding = encoding;
    Encodings().push_back(weak_from_this());
    Workers::Run([encoding, image = _image, bleeds = _format == TextureFormat::Rgba32, offered = OfferedBlocks(),
                  mipMaps = _mipMaps, withFile = _keepsPixels && !_file]() mutable {
        encoding->Run(std::move(image), bleeds, offered, mipMaps, withFile);
    });
}

void Texture::TakeBlocks(Blocks blocks) const {
    _encoding.reset();
    _blockFormat = blocks.format;
    _blocks = std::move(blocks);
    _gpu.stale = true;
    // The GPU takes the blocks; the pixels can be had again from the file or, without one, from the blocks.
    ForgetPixels();
    if (_file) FreshBlocks().push_back({weak_from_this(), Time::FrameCount()});
}

void Texture::ForgetBlocks() const {
    // Those that the GPU has not taken yet, while it holds the pixels, replace them at the next draw.
    if (_file && _blocks && !_gpu.object) _blocks.reset();
}

void Texture::StopCompressing() {
    _compress = _keepsPixels = false;
    _blockFormat.reset();
    _blocks.reset();
    _encoding.reset();
}

Texture::GpuTotals Texture::AllGpuBytes() { return GpuBytesHeld(); }

void Texture::StayOnGpu() const { _lastDrawn = std::max(_lastDrawn, Time::FrameCount()); }

void Texture::LeaveGpuSoon() const {
    // The next frame still keeps it, in case another image draws it later in this one or in that one.
    _lastDrawn = std::min(_lastDrawn, Time::FrameCount() - UndrawnFramesOnGpu + 1);
}

void Texture::ForgetPixels() const {
    if ((!_file && !_blocks) || !_hasPixels) return;
    _fileSize = {_image.Width(), _image.Height()};
    _forgottenBled = _image.IsBled();
    _image = Image();
    _hasPixels = false;
}

std::shared_ptr<Texture> Texture::LoadResource(std::string_view path) {
    auto file = Resources::Read(path, {".png", ".jpg"});
    // What ships with the application is only ever sampled: icons, the themes' pictures, normal maps.
    return file ? DecodeLater(std::move(*file), std::string(path.substr(path.rfind('/') + 1)), true) : nullptr;
}

std::vector<std::weak_ptr<const Texture>> Texture::OnGpuFromFiles() {
    std::vector<std::weak_ptr<const Texture>> found;
    for (const auto& kept : OnGpu()) {
        const auto texture = kept.lock();
        if (texture && texture->_gpu.object && texture->_file) found.push_back(texture);
    }
    return found;
}

std::shared_ptr<Texture> Texture::White() {
    static std::weak_ptr<Texture> kept;
    return SharedPixel(kept, "White", {255, 255, 255, 255});
}

std::shared_ptr<Texture> Texture::Black() {
    static std::weak_ptr<Texture> kept;
    return SharedPixel(kept, "Black", {0, 0, 0, 0});
}

void Texture::DropGpuCopy() const {
    if (_gpu.object) {
        GpuBytesHeld().held -= _gpuBytes;
        GpuBytesHeld().asRgba -= _gpuBytesAsRgba;
    }
    _gpu.object = {};
    _gpuBytes = _gpuBytesAsRgba = 0;
}

void Texture::HoldOnGpu(std::size_t bytes, std::size_t asRgba) const {
    GpuBytesHeld().held += bytes;
    GpuBytesHeld().asRgba += asRgba;
    _gpuBytes = bytes;
    _gpuBytesAsRgba = asRgba;
}

void Texture::SetImage(Image image) {
    StopCompressing();
    _decoding.reset();
    _file.reset();
    _hasPixels = true;
    _image = std::move(image);
    Conform(_image, _format);
    _gpu.stale = true;
}

Image& Texture::EditImage() {
    Decoded();
    StopCompressing();
    _file.reset();
    _gpu.stale = true;
    return _image;
}

void Texture::KeepFile(Bytes file) {
    if (!_hasPixels && !_blocks) return;
    _file = std::move(file);
    Fresh().push_back({weak_from_this(), Time::FrameCount()});
    if (_blocks) FreshBlocks().push_back({weak_from_this(), Time::FrameCount()});
}

unsigned Texture::Prepare(Gpu::Device& device) const {
    _lastDrawn = Time::FrameCount();
    if (_encoding && _encoding->IsDone()) TakeEncoding();
    const bool uploads = !_gpu.object || _gpu.stale;
    // Drawn before a worker could encode it again since the GPU let it go: drawn as it is this time, and encoded there.
    if (uploads && _compress && !_blocks && !_encoding) {
        Decoded();
        StartEncoding();
    }
    const unsigned name = device.Upload(*this);
    if (uploads && _file && _gpu.object) OnGpu().push_back(weak_from_this());
    return name;
}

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
