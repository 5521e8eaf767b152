/*
 * Tracks the size, the GPU memory and the drawn area of a target, while the device makes the
 * buffers when they are needed. Releasing memory also empties the matching drawn area, since new
 * memory starts clear.
 */
#include "engine/graphics/render_target.h"

#include <algorithm>

#include "engine/graphics/gpu/device.h"

namespace Kiro {

RenderTarget::RenderTarget(int width, int height, int depthBits, TargetFormat format)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _format(format),
      _hasDepth(depthBits > 0 || format == TargetFormat::Depth) {}

void RenderTarget::Release() {
    _color = {};
    _depth = {};
    _drawnColor = _drawnDepth = {};
    _blankColor = Color::Clear;
}

void RenderTarget::ReleaseDepth() {
    if (!HasColor()) return Release();
    _depth = {};
    _drawnDepth = {};
}

Rect RenderTarget::DrawnArea() const {
    const PixelRect& drawn = DrawnPixels();
    const auto width = float(_width), height = float(_height);
    // In a target 256 wide, x = 64 and width = 128 give 0.25 and 0.5. The constructor's minimum of
    // one pixel rules out division by zero.
    return {float(drawn.x) / width, float(drawn.y) / height, float(drawn.width) / width, float(drawn.height) / height};
}

unsigned RenderTarget::Prepare(Gpu::Device& device) const { return device.SampledBufferOf(*this); }

}  // namespace Kiro
