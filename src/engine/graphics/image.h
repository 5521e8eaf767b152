#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/files.h"
#include "engine/math/color.h"

namespace Kiro {

/// A rectangle of pixels, from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;
    /// An empty rectangle adds nothing.
    PixelRect Union(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// 8-bit RGBA pixels in memory, row by row from the bottom, alpha not multiplied in.
class Image {
public:
    /// Decoding refuses anything wider or higher, whatever its caller allows.
    static constexpr int MaxSide = 8192;

    Image() = default;
    /// Throws std::invalid_argument for a negative size.
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG file; nothing for anything else, a damaged one, or one whose header states a side longer
    /// than `largestSide`. The header is judged before any pixel is allocated, so a file costs no more than the size
    /// that its caller allows. Any thread.
    static std::optional<Image> Decode(std::string_view file, int largestSide = MaxSide);
    /// The width and height that a PNG or JPEG file states, without decoding it; nothing where Decode would refuse it.
    static std::optional<std::array<int, 2>> ReadSize(std::string_view file, int largestSide = MaxSide);
    /// Without an alpha channel when every pixel is opaque. Throws for an empty image.
    Bytes EncodePng() const;
    Bytes EncodeJpeg(int quality = 90) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _pixels.empty(); }
    bool IsOpaque() const;

    /// Access that may change pixels takes back what BleedColors promised.
    std::span<Color32> Pixels() { return _bled = false, _pixels; }
    std::span<const Color32> Pixels() const { return _pixels; }
    Color32& At(int x, int y) { return _bled = false, _pixels[std::size_t(y) * _width + x]; }
    const Color32& At(int x, int y) const { return _pixels[std::size_t(y) * _width + x]; }

    /// Between the centres of the pixels, (0, 0) to (1, 1); the border repeats outwards.
    Color SampleBilinear(Vector2 uv) const;
    /// The part of `area` that lies within the image.
    Image Cropped(PixelRect area) const;
    /// Overwrites the pixels from (x, y) up and to the right, as far as they reach.
    void Paste(const Image& source, int x, int y);
    /// Half the size, weighted by alpha so that clear pixels lend no colour.
    Image Halved() const;
    /// Gives clear pixels the colour of their visible neighbours, so that filtering draws no dark fringe. Doing it
    /// again changes nothing, so an image remembers that it has been done until its pixels may have changed.
    void BleedColors();
    bool IsBled() const { return _bled; }
    /// Gives every pixel, clear ones too, the colour that `change` makes of it, and keeps what BleedColors promised:
    /// the colours that clear pixels took from their neighbours are changed along with those neighbours.
    template <class Change>
    void ChangeColors(Change&& change) {
        for (Color32& pixel : _pixels) pixel = change(pixel);
    }

    /// The same pixels, whether or not their colours have been bled.
    bool operator==(const Image& other) const {
        return _width == other._width && _height == other._height && _pixels == other._pixels;
    }

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
    bool _bled = false;
};

}  // namespace Kiro
