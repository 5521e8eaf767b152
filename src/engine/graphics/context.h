#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/graphics/texture_blocks.h"
#include "engine/math/vector.h"

namespace Kiro {

/// Thrown when something must be drawn and no OpenGL ES 3 context can be had.
class GraphicsUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An OpenGL ES 3 context that is current on the main thread for as long as it lives. A window supplies its own;
/// otherwise the engine makes one without a surface when it first needs it.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    /// Of the default framebuffer, in pixels; zero when there is nothing to show frames on.
    virtual Vector2Int SurfaceSize() const = 0;
    /// Shows the default framebuffer, which the engine has just filled.
    virtual void Present() = 0;
};

/// What the device tier is judged by. Tests and hosts may change them to play another device.
struct GpuFacts {
    std::string deviceName;
    int shaderLevel = 35;  ///< The shader model times ten.
    bool supportsFloatTargets = true;
    bool supports32BitIndices = true;
    int largestTexture = 0;  ///< The longest side of a texture that the device takes; 0 where it can draw nothing.
    BlockSupport blocks;     ///< The block formats that it samples as they are.
};

namespace Graphics {

/// Draws through this context from now on; null goes back to one without a surface. Meshes and textures upload again,
/// and render targets start clear. Pass null before making the new context, so that the old one lets go first.
void SetContext(std::unique_ptr<GraphicsContext> context);

/// Starts the context. Where there is none to be had, the facts are those of a device that can do nothing.
GpuFacts& Facts();

}  // namespace Graphics

}  // namespace Kiro
