#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/graphics/context.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/render_target.h"

/// Drawing outside cameras, reading back, and the screen. A null target is the screen. A GL error or a shader that does
/// not compile is written to the engine's log as an error. Main thread only.
namespace Kiro::Graphics {

inline constexpr int AllPasses = -1;
inline constexpr Rect WholeArea{0, 0, 1, 1};

/// Stretches the source over the destination, and writes `area` of that.
void Blit(const std::shared_ptr<TextureSource>& source, const std::shared_ptr<RenderTarget>& destination,
          const Rect& area = WholeArea);
/// Stretches the source over `pixels` of the destination, and leaves the rest of it alone.
void BlitInto(const std::shared_ptr<TextureSource>& source, const std::shared_ptr<RenderTarget>& destination,
              const PixelRect& pixels);
/// Covers `area` of the destination through a material, which gets the source, if any, as "_Source". The source may
/// be the destination.
void Blit(const std::shared_ptr<TextureSource>& source, const std::shared_ptr<RenderTarget>& destination,
          const Material& material, int pass = AllPasses, const Rect& area = WholeArea);

/// Colour, depth and stencil.
void Clear(const std::shared_ptr<RenderTarget>& target, const Color& color);

struct DrawOptions {
    std::shared_ptr<RenderTarget> target;
    Matrix4 localToWorld;
    Matrix4 worldToCamera;
    Matrix4 projection;
    /// Where the view lands, in pixels of the target; it may reach past the target's edges. The whole target when
    /// unset.
    std::optional<PixelRect> viewport;
    std::optional<PixelRect> scissor;
    int subMesh = 0;
    int pass = AllPasses;
    const ShaderProperties* overrides = nullptr;  ///< Values that win over the material's.
};

/// Draws at once. A mesh may be changed and drawn again any number of times in a frame.
void DrawMesh(const Mesh& mesh, const Material& material, const DrawOptions& options = {});

/// Maps pixels, from the bottom left, onto a target of this size.
Matrix4 PixelProjection(Vector2 size);

/// The pixels of a texture or an 8-bit target; all of them, or the part of `area` that lies within it. Null is the
/// screen as it stands: see CaptureScreen.
Image ReadPixels(const std::shared_ptr<TextureSource>& source, std::optional<PixelRect> area = {});
/// The pixels of a float target, row by row from the bottom.
std::vector<Vector4> ReadFloatPixels(const std::shared_ptr<RenderTarget>& source);

/// Brackets work for GPU profilers and frame debuggers. Samples nest.
void BeginSample(const std::string& label);
void EndSample();

/// Waits until the GPU has done all that it was given.
void Finish();

/// The target that cameras and overlays draw the frame into, of the size of Screen().
std::shared_ptr<RenderTarget> ScreenTarget();
/// In pixels, without making anything on the GPU.
Vector2Int ScreenSize();

/// While one lives, whatever is drawn to the screen lands in another target. A null target changes nothing.
class ScreenRedirect {
public:
    explicit ScreenRedirect(std::shared_ptr<RenderTarget> target);
    ScreenRedirect(const ScreenRedirect&) = delete;
    ~ScreenRedirect();

private:
    std::shared_ptr<RenderTarget> _previous;
};

/// Raised after the last camera whenever the screen is drawn: the place for overlay canvases.
Event<>& DrawingOverlays();

/// When off, a frame draws the screen only if CaptureScreen asks for it. On at the start.
void SetDrawsEveryFrame(bool draws);
bool DrawsEveryFrame();
/// This frame's picture, opaque. Draws it first unless that has been done.
Image CaptureScreen();

/// Has this frame show the last frame's picture again in place of drawing one, for a frame that has drawn something
/// costly off the screen, such as a snapshot, and would otherwise be as long as two. Only a frame that follows a drawn
/// one holds its picture, so the screen is never more than a frame behind; asked for once the frame's picture is
/// drawn, it changes nothing. CaptureScreen still draws.
void HoldPicture();

/// For the engine's loop only: the cameras by depth, the overlays, and showing the result.
void DrawFrame();
/// For the engine's end only: lets go of the screen, the global shader values, and a context without a surface.
void Reset();

}  // namespace Kiro::Graphics
