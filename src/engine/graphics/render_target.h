#pragma once

#include <memory>

#include "engine/graphics/texture.h"

namespace Kiro {

enum class TargetFormat { Rgba8, Depth, Float, RgbaFloat };

/// Pixels on the GPU that can be drawn into and sampled. It gets its memory on first use, and starts clear.
class RenderTarget final : public TextureSource {
public:
    /// Any `depthBits` above 0 give 24 bits of depth and 8 of stencil. Beside colour, depth gets its memory only when
    /// a draw first tests or writes it. Sides below one pixel become one.
    RenderTarget(int width, int height, int depthBits = 0, TargetFormat format = TargetFormat::Rgba8);
    RenderTarget(const RenderTarget&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    TargetFormat Format() const { return _format; }
    bool HasColor() const { return _format != TargetFormat::Depth; }
    bool HasDepth() const { return _hasDepth; }

    bool HasMemory() const { return _color || _depth; }
    /// Gives the memory back. The target can still be used, and starts clear again.
    void Release();
    /// Gives the depth's memory back, and keeps the colours. The next draw that needs depth starts from a clear one.
    void ReleaseDepth();

    /// Outside this area, in 0..1, every pixel still has the value that the target was last cleared to. Passes use it
    /// to leave empty parts of the picture alone.
    Rect DrawnArea() const;
    bool IsBlank() const { return DrawnPixels().IsEmpty(); }
    /// The colour outside DrawnArea.
    Color BlankColor() const { return _blankColor; }

private:
    friend class Gpu::Device;

    unsigned Prepare(Gpu::Device& device) const override;
    bool IsFilterable() const override { return _format == TargetFormat::Rgba8; }

    const PixelRect& DrawnPixels() const { return HasColor() ? _drawnColor : _drawnDepth; }

    int _width;
    int _height;
    TargetFormat _format;
    bool _hasDepth;
    mutable Gpu::Object _color;
    mutable Gpu::Object _depth;
    PixelRect _drawnColor;
    PixelRect _drawnDepth;
    Color _blankColor = Color::Clear;
    [[no_unique_address]] LiveCounted<LiveKind::RenderTarget> _counted;
};

/// Where a draw lands: one or two colour buffers and a depth buffer, which may belong to different targets of one size.
struct TargetBuffers {
    std::shared_ptr<RenderTarget> color;
    std::shared_ptr<RenderTarget> depth;  ///< `color` stands in when this has no depth, or another size.
    std::shared_ptr<RenderTarget> secondColor;
};

}  // namespace Kiro
