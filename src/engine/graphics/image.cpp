/*
 * Works on 8-bit pictures in memory: clips rectangles, crops, pastes, samples, halves, and spreads
 * colour into clear pixels. Cropped goes through Paste, and both rely on Intersection to stay
 * inside the pixel arrays. Halved and BleedColors share WeightedSum, so a pixel with zero alpha
 * never tints its neighbours. Writing through the non-const At or Pixels drops the bled mark,
 * which BleedColors sets again at its end.
 */
#include "engine/graphics/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Kiro {

namespace {

/// Averages colours by their alpha.
struct WeightedSum {
    // A term is at most 255 * 255 = 65025, so the four or nine pixels summed here stay far below
    // the range of unsigned.
    unsigned r = 0, g = 0, b = 0, alpha = 0;

    void Add(Color32 pixel) {
        r += pixel.r * pixel.a;
        g += pixel.g * pixel.a;
        b += pixel.b * pixel.a;
        alpha += pixel.a;
    }
    // Needs a non-zero alpha sum, which both callers ensure. Adding half the divisor rounds to
    // nearest: red 200 at alpha 255 beside a clear pixel gives (51000 + 127) / 255 = 200,
    // undarkened.
    Color32 Mean(unsigned resultAlpha) const {
        const auto mean = [this](unsigned sum) { return std::uint8_t((sum + alpha / 2) / alpha); };
        return {mean(r), mean(g), mean(b), std::uint8_t(resultAlpha)};
    }
};

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x), right = std::min(x + width, other.x + other.width);
    const int bottom = std::max(y, other.y), top = std::min(y + height, other.y + other.height);
    // Rectangles that merely touch have right == left and give the all-zero rectangle, so no
    // negative size gets out.
    return right > left && top > bottom ? PixelRect{left, bottom, right - left, top - bottom} : PixelRect{};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    const int left = std::min(x, other.x), right = std::max(x + width, other.x + other.width);
    const int bottom = std::min(y, other.y), top = std::max(y + height, other.y + other.height);
    return {left, bottom, right - left, top - bottom};
}

Image::Image(int width, int height, Color32 fill) : _width(width), _height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("An image cannot have a negative size");
    // Widened before multiplying, so that large sides do not overflow int. The check above must
    // come first, as a negative side would turn into a huge count.
    _pixels.assign(std::size_t(width) * height, fill);
}

bool Image::IsOpaque() const {
    return std::ranges::all_of(_pixels, [](Color32 pixel) { return pixel.a == 255; });
}

Color Image::SampleBilinear(Vector2 uv) const {
    if (IsEmpty()) return Color::Clear;
    // Pixel centres lie at halves: with a width of 4, u = 0.5 gives x = 1.5, midway between
    // columns 1 and 2. Clamping to the outermost centres repeats the border.
    const float x = std::max(0.0f, std::min(uv.x * float(_width) - 0.5f, float(_width - 1)));
    const float y = std::max(0.0f, std::min(uv.y * float(_height) - 0.5f, float(_height - 1)));
    const int left = int(x), right = std::min(left + 1, _width - 1);
    const int bottom = int(y), top = std::min(bottom + 1, _height - 1);
    const auto along = [&](int row) {
        return Lerp(At(left, row).ToColor(), At(right, row).ToColor(), x - float(left));
    };
    return Lerp(along(bottom), along(top), y - float(bottom));
}

Image Image::Cropped(PixelRect area) const {
    area = area.Intersection({0, 0, _width, _height});
    Image result(area.width, area.height);
    // The negative offset brings the corner of the area to (0, 0): for area.x = 3, source column 3
    // lands in column 0.
    result.Paste(*this, -area.x, -area.y);
    return result;
}

void Image::Paste(const Image& source, int x, int y) {
    // Clipped to this image before any address is taken. A source 5 wide pasted at x = -2 covers
    // columns 0 to 2 here, read from source column 0 - (-2) = 2 onwards.
    const PixelRect area = PixelRect{x, y, source._width, source._height}.Intersection({0, 0, _width, _height});
    for (int row = area.y; row < area.y + area.height; ++row) {
        std::copy_n(&source.At(area.x - x, row - y), area.width, &At(area.x, row));
    }
}

Image Image::Halved() const {
    if (IsEmpty()) return {};
    // Sides round down but never reach zero: 5 becomes 2, made from columns 0 to 3, and 1 stays 1.
    Image half(std::max(_width / 2, 1), std::max(_height / 2, 1));
    for (int y = 0; y < half._height; ++y) {
        // The limit matters for a side of one pixel, whose single row is then counted twice.
        const int top = std::min(2 * y + 1, _height - 1);
        for (int x = 0; x < half._width; ++x) {
            const int right = std::min(2 * x + 1, _width - 1);
            WeightedSum sum;
            for (const Color32 pixel : {At(2 * x, 2 * y), At(right, 2 * y), At(2 * x, top), At(right, top)}) {
                sum.Add(pixel);
            }
            // Alphas 255, 0, 0, 0 give (255 + 2) / 4 = 64 with the visible pixel's colour
            // unchanged. Four clear pixels have no weight to divide by, so the lower left one is
            // taken as it is.
            half.At(x, y) = sum.alpha ? sum.Mean((sum.alpha + 2) / 4) : At(2 * x, 2 * y);
        }
    }
    return half;
}

void Image::BleedColors() {
    if (_bled) return;
    // Most clear pixels of a picture lie far from any visible one. Whether any of the three rows around a pixel is
    // visible in a column is found once a row, so that those pixels cost a look at three bytes.
    std::vector<std::uint8_t> visibleAround(std::size_t(std::max(_width, 0)));
    const auto pixel = [this](int x, int y) -> Color32& { return _pixels[std::size_t(y) * _width + x]; };
    for (int y = 0; y < _height; ++y) {
        const int below = std::max(y - 1, 0), above = std::min(y + 1, _height - 1);
        for (int x = 0; x < _width; ++x) visibleAround[x] = pixel(x, below).a | pixel(x, y).a | pixel(x, above).a;
        for (int x = 0; x < _width; ++x) {
            if (pixel(x, y).a != 0) continue;
            const int left = std::max(x - 1, 0), right = std::min(x + 1, _width - 1);
            // The three columns cover the same nine pixels that are summed below, so getting past
            // this line also means that Mean has a non-zero divisor.
            if ((visibleAround[left] | visibleAround[x] | visibleAround[right]) == 0) continue;
            // A pixel bled in this pass stays clear, so it lends nothing to its neighbours and the order is free.
            WeightedSum sum;
            for (int row = below; row <= above; ++row) {
                for (int column = left; column <= right; ++column) sum.Add(pixel(column, row));
            }
            pixel(x, y) = sum.Mean(0);
        }
    }
    _bled = true;
}

}  // namespace Kiro
