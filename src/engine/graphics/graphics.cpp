/*
 * Carries out drawing outside cameras, reading back, and the life of the screen's picture. Blits
 * go through Cover and meshes through DrawMesh; both end in DrawPasses, which brackets the
 * device's draws. The shared screen state holds the target, a redirect, and the frame numbers by
 * which DrawFrame and CaptureScreen decide whether to draw. ScreenTarget may replace the target
 * and forget that it was drawn, so it has to be called before those numbers are tested.
 */
#include "engine/graphics/graphics.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/device.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gpu/device.h"
#include "engine/scene/active_set.h"

namespace Kiro::Graphics {

namespace {

constexpr std::string_view CopyShader = R"(/* shader Engine/Copy
*/
VARYING vec2 uv;
#ifdef VERTEX
in vec4 inPosition;
in vec2 inUv0;
void main() {
    uv = inUv0;
    gl_Position = inPosition;
}
#else
uniform sampler2D _Source;
out vec4 color;
void main() { color = texture(_Source, uv); }
#endif
)";

// The frame numbers are empty until first set, and an empty one differs from any frame, so a fresh
// or resized screen is always drawn.
struct ScreenState {
    std::shared_ptr<RenderTarget> target;
    std::shared_ptr<RenderTarget> redirect;
    bool drawsEveryFrame = true;
    std::optional<std::int64_t> drawnInFrame, heldInFrame;
} screen;

Gpu::Device& Device() { return Gpu::Device::Instance(); }

PixelRect AllOf(const TextureSource& texture) { return {0, 0, texture.Width(), texture.Height()}; }

std::shared_ptr<RenderTarget> OrScreen(const std::shared_ptr<RenderTarget>& target) {
    return target ? target : ScreenTarget();
}

void DrawPasses(const TargetBuffers& buffers, const Gpu::Viewpoint& viewpoint, Gpu::DrawCall call, int pass) {
    const int count = int(call.shader->passes.size());
    // Runs before the test for empty coverage, so a wrong pass throws even when nothing would be
    // drawn. With three passes, -1 draws them all, 1 draws the second, and 3 throws.
    if (pass < AllPasses || pass >= count) {
        throw std::out_of_range("Shader " + call.shader->name + " has no pass " + std::to_string(pass));
    }
    if (call.coverage.IsEmpty()) return;
    Device().Begin(buffers, viewpoint);
    for (call.pass = 0; call.pass < count; ++call.pass) {
        if (pass == AllPasses || pass == call.pass) Device().Draw(call);
    }
    Device().End();
}

// Draws a source over the target. The viewport sets how far the picture stretches, while pixels
// limits what is written, so a smaller area shows a cutout and not a shrunken picture.
void Cover(std::shared_ptr<TextureSource> source, const std::shared_ptr<RenderTarget>& target, const Shader& shader,
           const ShaderProperties* material, int pass, const PixelRect& viewport, const PixelRect& pixels) {
    // GL leaves reading a texture while drawing into it undefined, so the shader reads from a
    // copy. The inner Blit has two different targets and cannot come back here.
    if (source == target) {
        auto copy = std::make_shared<RenderTarget>(target->Width(), target->Height(), 0, target->Format());
        copy->filterMode = target->filterMode;
        Blit(target, copy);
        source = std::move(copy);
    }
    ShaderProperties given;
    if (source) {
        const Vector2 size(source->Width(), source->Height());
        // A source of 200 by 100 gives 200, 100, 0.005, 0.01, which saves shaders the division
        // when they step by texels.
        given.SetVector("_SourceSize", {size, 1.0f / size});
    }
    given.SetTexture("_Source", std::move(source));

    DrawPasses({target}, {.viewport = viewport, .scissor = pixels},
               {.shader = &shader, .material = material, .overrides = &given, .coverage = pixels}, pass);
}

void DrawScreen() {
    Clear(nullptr, Color::Black);
    // Set after Clear, which may make a new target and reset this, and before the cameras, so that
    // a CaptureScreen from within one of them reads the picture so far and does not start the
    // screen over.
    screen.drawnInFrame = Time::FrameCount();

    // Lowest depth first; cameras of equal depth keep the order in which they were added.
    std::multimap<float, Ref<Camera>> byDepth;
    ActiveSet<Camera>::ForEach([&](Camera& camera) { byDepth.emplace(camera.depth, camera); });
    for (const auto& [depth, camera] : byDepth) {
        // Checked at its turn, because an earlier camera's Render may have disabled or destroyed
        // this one.
        if (camera && camera->IsActiveAndEnabled()) Shielded("Camera::Render", [&] { camera->Render(); });
    }
    Shielded("DrawingOverlays", [] { DrawingOverlays()(); });
}

/// One copy shader for every blit: the driver holds its programs per shader, so a second parse would build them again.
const Shader& Copy() {
    static const auto copy = Shader::Parse(CopyShader);
    return *copy;
}

}  // namespace

void SetContext(std::unique_ptr<GraphicsContext> context) { Device().SetContext(std::move(context)); }

GpuFacts& Facts() { return Device().Facts(); }

void Blit(const std::shared_ptr<TextureSource>& source, const std::shared_ptr<RenderTarget>& destination,
          const Rect& area) {
    const auto target = OrScreen(destination);
    if (source != target) Cover(source, target, Copy(), nullptr, 0, AllOf(*target), Gpu::PixelsOf(area, *target));
}

void BlitInto(const std::shared_ptr<TextureSource>& source, const std::shared_ptr<RenderTarget>& destination,
              const PixelRect& pixels) {
    const auto target = OrScreen(destination);
    // The viewport stays uncut so that the scale holds: 100 pixels starting at x -50 show the
    // right half of the source in the target's first 50 columns.
    if (source != target) Cover(source, target, Copy(), nullptr, 0, pixels, pixels.Intersection(AllOf(*target)));
}

void Blit(const std::shared_ptr<TextureSource>& source, const std::shared_ptr<RenderTarget>& destination,
          const Material& material, int pass, const Rect& area) {
    if (!material.GetShader()) return;
    const auto target = OrScreen(destination);
    Cover(source, target, *material.GetShader(), &material, pass, AllOf(*target), Gpu::PixelsOf(area, *target));
}

void Clear(const std::shared_ptr<RenderTarget>& target, const Color& color) {
    const auto cleared = OrScreen(target);
    Device().Clear({cleared, cleared}, AllOf(*cleared), color);
}

void DrawMesh(const Mesh& mesh, const Material& material, const DrawOptions& options) {
    if (!mesh.IsDrawable() || !material.GetShader() || options.subMesh >= mesh.SubMeshCount()) return;
    const auto target = OrScreen(options.target);
    const PixelRect whole = AllOf(*target), viewport = options.viewport.value_or(whole);
    // Cut to the target as well as the viewport. On a target 100 wide, a viewport 100 wide from x
    // -20 leaves columns 0 to 79.
    const PixelRect scissor = whole.Intersection(viewport).Intersection(options.scissor.value_or(whole));
    DrawPasses({target, target}, {viewport, options.worldToCamera, options.projection, scissor},
               {.shader = material.GetShader().get(),
                .material = &material,
                .overrides = options.overrides,
                .geometry = {.mesh = &mesh, .localToWorld = options.localToWorld},
                .subMesh = std::max(options.subMesh, 0),
                .coverage = scissor},
               options.pass);
}

// For a size of 200 by 100, pixel (100, 50) lands at the centre of clip space. Depths from -1000
// to 1000 stay in view.
Matrix4 PixelProjection(Vector2 size) { return glm::orthoRH_NO(0.0f, size.x, 0.0f, size.y, -1000.0f, 1000.0f); }

Image ReadPixels(const std::shared_ptr<TextureSource>& source, std::optional<PixelRect> area) {
    if (!source) return ReadPixels(ScreenTarget(), area);
    const PixelRect pixels = area.value_or(AllOf(*source));
    // A texture's pixels come from its image on the CPU, without asking the GPU.
    if (const auto* texture = dynamic_cast<const Texture*>(source.get())) return texture->GetImage().Cropped(pixels);

    const auto& target = dynamic_cast<const RenderTarget&>(*source);
    if (target.Format() == TargetFormat::Rgba8) return Device().ReadPixels(target, pixels);
    // Other formats are first drawn into a target of the default format and the same size, so the
    // area still fits.
    const auto converted = std::make_shared<RenderTarget>(target.Width(), target.Height());
    Blit(source, converted);
    return Device().ReadPixels(*converted, pixels);
}

std::vector<Vector4> ReadFloatPixels(const std::shared_ptr<RenderTarget>& source) {
    return Device().ReadFloatPixels(*source);
}

void BeginSample(const std::string& label) { Device().BeginSample(label); }

void EndSample() { Device().EndSample(); }

void Finish() { Device().Finish(); }

Vector2Int ScreenSize() {
    if (screen.redirect) return {screen.redirect->Width(), screen.redirect->Height()};
    // At least one pixel each way, so that the screen's target never has an empty side.
    return {std::max(Screen().width, 1), std::max(Screen().height, 1)};
}

std::shared_ptr<RenderTarget> ScreenTarget() {
    // Returned before the size check, so a redirect leaves the screen's own target and its picture
    // alone.
    if (screen.redirect) return screen.redirect;
    const Vector2Int size = ScreenSize();
    if (!screen.target || Vector2Int(screen.target->Width(), screen.target->Height()) != size) {
        screen.target = std::make_shared<RenderTarget>(size.x, size.y, 24);
        screen.target->name = "Screen";
        screen.drawnInFrame.reset();
    }
    return screen.target;
}

// Remembers the redirect it replaces, so that they nest; they must end in the reverse order of
// their making. With a null target, the end puts back what was already there.
ScreenRedirect::ScreenRedirect(std::shared_ptr<RenderTarget> target) : _previous(screen.redirect) {
    if (target) screen.redirect = std::move(target);
}

ScreenRedirect::~ScreenRedirect() { screen.redirect = std::move(_previous); }

Event<>& DrawingOverlays() {
    static Event<> event;
    return event;
}

void SetDrawsEveryFrame(bool draws) { screen.drawsEveryFrame = draws; }

bool DrawsEveryFrame() { return screen.drawsEveryFrame; }

Image CaptureScreen() {
    // Comes before the test, since a new target clears drawnInFrame and so forces a drawing.
    const auto target = ScreenTarget();
    if (screen.drawnInFrame != Time::FrameCount()) DrawScreen();
    Image picture = ReadPixels(target);
    for (Color32& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
}

void HoldPicture() { screen.heldInFrame = Time::FrameCount(); }

void DrawFrame() {
    if (screen.drawsEveryFrame) {
        const auto target = ScreenTarget();
        const std::int64_t frame = Time::FrameCount();
        // Drawn in frame 9 and held in 10, the picture stays and drawnInFrame remains 9. Held
        // again in 11, 9 is not 10, so the screen is drawn.
        if (screen.heldInFrame != frame || screen.drawnInFrame != frame - 1) DrawScreen();
        Device().Present(*target);
    }
    Device().Flush();
}

void Reset() {
    // The targets and shared values go before the context does, so that GL names they own are
    // dropped while it still lives. This also turns drawing in every frame back on.
    screen = {};
    ShaderGlobals() = {};
    Device().Flush();
    if (!Device().HasSurface()) SetContext(nullptr);
}

}  // namespace Kiro::Graphics
