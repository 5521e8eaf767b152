// The context, render targets and textures. Drawing is in device_draw.cpp.

#include "engine/graphics/gpu/device.h"

#include <GLES3/gl32.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/graphics/light.h"
#include "engine/scene/transform.h"

namespace Kiro::Gpu {

namespace {

// glGetString returns null when it fails, and a std::string must not be made from null, so that
// case becomes an empty string.
std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// The list is one string with spaces between the names. The space after the name stops it from
// matching the start of a longer one, and the space added to the list lets its last entry match
// too.
bool HasExtension(const std::string& name) {
    return (GlText(GL_EXTENSIONS) + ' ').find(name + ' ') != std::string::npos;
}

GLenum ColorStorage(TargetFormat format) {
    return format == TargetFormat::Float ? GL_R32F : format == TargetFormat::RgbaFloat ? GL_RGBA32F : GL_RGBA8;
}

// glTexStorage2D fixes the size, format and number of levels for the life of the texture, so a
// change of any of them needs a new object. The new texture stays bound to the active unit, where
// Fill and the block upload expect it. Its contents are undefined until something writes them.
Object MakeStorage(GLenum format, int width, int height, int levels = 1) {
    Object texture(Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
    return texture;
}

// Writes into whichever texture is bound, so it must follow MakeStorage with no other bind
// between. The image must fit the level that it goes to.
void Fill(int level, const Image& image) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.Pixels().data());
}

GLenum BlockStorage(TextureFormat format) {
    // The S3TC formats come with an extension, whose header does not stand beside the core one.
    constexpr GLenum CompressedRgbDxt1 = 0x83F0, CompressedRgbaDxt5 = 0x83F3;
    switch (format) {
        case TextureFormat::Dxt1: return CompressedRgbDxt1;
        case TextureFormat::Dxt5: return CompressedRgbaDxt5;
        default: return GL_COMPRESSED_RGBA_ASTC_4x4;
    }
}

// A texture of 0 detaches whatever was at that point.
void AttachTexture(GLenum framebuffer, GLenum point, GLuint texture) {
    glFramebufferTexture2D(framebuffer, point, GL_TEXTURE_2D, texture, 0);
}

// glClear obeys the scissor and the write masks. The masks are opened first because SetState
// leaves them as the last draw wanted them, and a closed one would make the clear skip its
// channels. The scissor test stays on afterwards, so whoever draws or blits next has to set it.
void ClearBound(const PixelRect& area, std::optional<Color> color, bool depth) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

PixelRect AllOf(const TextureSource& texture) { return {0, 0, texture.Width(), texture.Height()}; }

/// Leaves out what cannot be attached together with the first colour buffer.
TargetBuffers Usable(TargetBuffers buffers) {
    // The colour target sets the size for the others, so it must not be null here, even when it
    // turns out to have depth alone.
    const PixelRect size = AllOf(*buffers.color);
    if (buffers.depth && (!buffers.depth->HasDepth() || AllOf(*buffers.depth) != size)) {
        buffers.depth = buffers.color->HasDepth() ? buffers.color : nullptr;
    }
    if (buffers.secondColor && AllOf(*buffers.secondColor) != size) buffers.secondColor.reset();
    // This comes last because the size and the fallback for depth are read from the colour target
    // above.
    if (!buffers.color->HasColor()) buffers.color.reset();
    return buffers;
}

/// Takes a cleared area out of a drawn one, as far as one rectangle can tell. False when nothing there was drawn.
bool Erase(PixelRect& drawn, const PixelRect& area) {
    // With 10x10 pixels drawn at the origin, clearing the left 5x10 leaves the record as it was,
    // since it may only err towards too much. Clearing 20x20 from the origin empties it. Both
    // return true, because drawn pixels were hit.
    const PixelRect common = drawn.Intersection(area);
    if (common == drawn) drawn = {};
    return !common.IsEmpty();
}

}  // namespace

PixelRect PixelsOf(const Rect& area, const TextureSource& target) {
    // Each edge is rounded by itself, and sizes are differences of edges, so areas that share an
    // edge meet without gap or overlap. On a target 101 wide, 0..0.5 becomes x 0 with width 51,
    // and 0.5..1 becomes x 51 with width 50. The comparison also turns NaN into 0 before it can
    // reach lround.
    const auto edge = [](float share, int size) {
        return share > 0 ? int(std::lround(Clamp01(share) * float(size))) : 0;
    };
    const int left = edge(area.x, target.Width()), bottom = edge(area.y, target.Height());
    return {left, bottom, edge(area.Max().x, target.Width()) - left, edge(area.Max().y, target.Height()) - bottom};
}

Device& Device::Instance() {
    // Never destroyed: stores that live as long as the process drop their GPU objects after main has returned.
    static auto* const device = new Device;
    return *device;
}

void Device::SetContext(std::unique_ptr<GraphicsContext> context) {
    ++_contextNumber;
    // These names belong to the old context. Deleted in the new one, they could hit unrelated
    // objects that were given the same numbers.
    _dropped.clear();
    // Debug groups end with the context that they were opened in, so a late EndSample must not pop
    // one from the new context.
    _openSamples = 0;
    _context = std::move(context);
}

// Keeps a context that is already there, so calling it before each use of GL costs next to
// nothing.
void Device::Start() {
    if (!_context) _context = MakeHeadlessContext();
}

// Worked out once and kept, the answer for a missing context included. Callers get a reference to
// the kept facts, so what a host changes in them stays changed.
GpuFacts& Device::Facts() {
    if (_facts) return *_facts;
    try {
        Start();
    } catch (const GraphicsUnavailable&) {
        return _facts.emplace(GpuFacts{.shaderLevel = 0, .supportsFloatTargets = false});
    }
    // OpenGL ES 3.0 can sample float textures without help, but needs this extension to render
    // into them.
    const bool floatTargets = HasExtension("GL_EXT_color_buffer_float");
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    return _facts.emplace(GpuFacts{.deviceName = GlText(GL_RENDERER),
                                   .supportsFloatTargets = floatTargets,
                                   .largestTexture = largestTexture,
                                   .blocks = BlockSupport::FromExtensions(GlText(GL_EXTENSIONS))});
}

void Device::ReportErrors(const char* during) {
    // GL keeps an error until it is asked for, so one left by earlier unchecked calls is reported
    // under this label.
    const GLenum error = glGetError();
    if (error == GL_OUT_OF_MEMORY) {
        Console::Abandon(fmt::format("the graphics device ran out of memory while {}", during));
    } else if (error && !IsLost()) {
        Console::Write(LogType::Error, fmt::format("GL error {:#x} while {}", error, during));
    }
}

bool Device::IsLost() { return Console::Abandoned().has_value(); }

void Device::Allocate(const RenderTarget& target, bool withDepth) {
    if (IsLost()) return;
    // Depth beside colour waits for a draw that tests or writes it: most targets with both never use their depth.
    const bool color = target.HasColor() && !target._color;
    const bool depth = target.HasDepth() && !target._depth && (withDepth || !target.HasColor());
    if (!color && !depth) return;
    Start();
    if (color) target._color = MakeStorage(ColorStorage(target._format), target._width, target._height);
    if (depth) target._depth = MakeStorage(GL_DEPTH24_STENCIL8, target._width, target._height);

    // This can happen in the middle of a batch of draws, whose attachments must stay.
    if (!_spareFramebuffer) _spareFramebuffer = Object(Kind::Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _spareFramebuffer.Name());
    // Just the new buffers are attached. One that already had memory holds pixels that the clear
    // below would wipe out.
    AttachTexture(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, color ? target._color.Name() : 0);
    AttachTexture(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, depth ? target._depth.Name() : 0);
    ClearBound(AllOf(target), color ? std::optional(target._blankColor) : std::nullopt, depth);
    // Detached again because a texture that is deleted while attached to a framebuffer that is not
    // bound keeps its memory until it is detached there.
    AttachTexture(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0);
    AttachTexture(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _drawFramebuffer ? _drawFramebuffer.Name() : 0);
    ReportErrors("giving a render target its memory");
}

void Device::Attach(const RenderTarget* color, const RenderTarget* secondColor, const RenderTarget* depth) {
    Start();
    // Dropped objects go first, so that their memory can serve the allocations below.
    DeleteDropped();
    for (const RenderTarget* target : {color, secondColor, depth}) {
        if (target) Allocate(*target, false);
    }
    if (!_drawFramebuffer) _drawFramebuffer = Object(Kind::Framebuffer);
    // Binds for reading as well as drawing: ReadPixels, ReadFloatPixels and Present read from what
    // is attached here.
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer.Name());
    AttachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, color ? color->_color.Name() : 0);
    AttachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, secondColor ? secondColor->_color.Name() : 0);
    // The depth may have no memory yet. It is then left off, and GiveDepthIfUsed attaches it at
    // the first draw that needs it.
    AttachTexture(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, depth && depth->_depth ? depth->_depth.Name() : 0);
    constexpr GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(secondColor ? 2 : 1, outputs);
}

void Device::GiveDepthIfUsed(const DrawCall& call) {
    RenderTarget* target = _buffers.depth.get();
    if (!target || target->_depth || !UsesDepth(call)) return;
    Allocate(*target, true);
    // Allocate has bound the draw framebuffer again by now, so this goes to the batch's own
    // attachments.
    AttachTexture(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, target->_depth.Name());
}

void Device::Clear(const TargetBuffers& buffers, const PixelRect& area, std::optional<Color> color) {
    const auto [first, depth, second] = Usable(buffers);

    // Books the clear, and tells whether any pixel on the GPU has to change for it.
    const auto clearColor = [&](RenderTarget* target) {
        if (!target || !color) return false;
        // Pixels that were not drawn still hold the blank colour, so the GPU has work just where
        // the area meets the drawn part.
        if (*color == target->_blankColor) return Erase(target->_drawnColor, area);
        // Another colour in part of the target cannot become its blank colour. It is booked like a
        // drawing, so that a later clear to blank knows to remove it.
        if (area != AllOf(*target)) {
            target->_drawnColor = target->_drawnColor.Union(area);
            return true;
        }
        // The whole target takes a new blank colour. Without memory there is nothing to do on the
        // GPU: clearing a fresh target to red just records red, and Allocate fills it with that
        // later.
        target->_drawnColor = {};
        target->_blankColor = *color;
        return target->HasMemory();
    };
    // Both calls run before their results are combined, because each one also does the bookkeeping
    // for its target.
    const bool firstChanges = clearColor(first.get()), secondChanges = clearColor(second.get());
    const bool depthChanges = depth && Erase(depth->_drawnDepth, area);
    if (!firstChanges && !secondChanges && !depthChanges) return;

    if (IsLost()) return;
    Attach(first.get(), second.get(), depth.get());
    // One clear reaches both colour attachments even if one of them needs it. The other already
    // holds this colour within the area, so nothing is lost.
    ClearBound(area, firstChanges || secondChanges ? color : std::nullopt, depthChanges);
    ReportErrors("clearing");
}

void Device::Begin(const TargetBuffers& buffers, const Viewpoint& viewpoint) {
    _buffers = Usable(buffers);
    _viewpoint = viewpoint;
    if (IsLost()) return;
    Attach(_buffers.color.get(), _buffers.secondColor.get(), _buffers.depth.get());
    if (!_vertexArray) _vertexArray = Object(Kind::VertexArray);
    // Holds the attribute setup and the index buffer binding. All draws share this one, so each
    // must set or disable every attribute.
    glBindVertexArray(_vertexArray.Name());
    glViewport(viewpoint.viewport.x, viewpoint.viewport.y, viewpoint.viewport.width, viewpoint.viewport.height);

    // Taken from the argument, since Usable drops the colour target from `_buffers` when it has
    // depth alone.
    const Vector2 size(buffers.color->Width(), buffers.color->Height());
    // Size, then its inverse: a target of 200x100 gives (200, 100, 0.005, 0.01).
    _builtIns.SetVector("_TargetSize", {size, 1.0f / size});
    _builtIns.SetMatrix("_Projection", viewpoint.projection);
    _builtIns.SetMatrix("_WorldToView", viewpoint.worldToCamera);
    _builtIns.SetFloat("_Time", float(Time::Now()));

    const Ref<Light> light = Light::Brightest();
    // Forward is the way the light shines, so its negative points at the light. Shaders get it in
    // view space with the intensity in w. Without a light, both are zero.
    const Vector3 towardsLight = light ? -light->GetTransform().Forward() : Vector3();
    _builtIns.SetVector("_LightDirection",
                        {MultiplyVector(viewpoint.worldToCamera, towardsLight), light ? light->intensity : 0});
    _builtIns.SetColor("_LightColor", light ? light->color : Color::White);
}

void Device::End() {
    // Lets go of the targets, which the batch has kept alive since Begin.
    _buffers = {};
    ReportErrors("drawing");
}

Image Device::ReadPixels(const RenderTarget& target, const PixelRect& area) {
    // The image has the size of the part within the target, so it can be smaller than the area
    // that was asked for.
    const PixelRect inside = area.Intersection(AllOf(target));
    Image image(inside.width, inside.height);
    if (image.IsEmpty() || IsLost()) return image;
    // Gives the target memory if it has none, so one that was not drawn yet reads as its blank
    // colour.
    Attach(&target, nullptr, nullptr);
    glReadPixels(inside.x, inside.y, inside.width, inside.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    ReportErrors("reading pixels");
    return image;
}

std::vector<Vector4> Device::ReadFloatPixels(const RenderTarget& target) {
    std::vector<Vector4> pixels(std::size_t(target._width) * target._height);
    if (IsLost()) return pixels;
    Attach(&target, nullptr, nullptr);
    // A target with one channel is read as four too: GL fills green and blue with 0 and alpha with
    // 1.
    glReadPixels(0, 0, target._width, target._height, GL_RGBA, GL_FLOAT, pixels.data());
    ReportErrors("reading pixels");
    return pixels;
}

bool Device::HasSurface() const { return _context && _context->SurfaceSize().x > 0; }

void Device::Present(const RenderTarget& picture) {
    if (!HasSurface() || IsLost()) return;
    const Vector2Int size = _context->SurfaceSize();
    Attach(&picture, nullptr, nullptr);
    // Moves just the drawing side to the surface. Reading stays on the framebuffer that holds the
    // picture.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit obeys the scissor, and the last clear or draw may have left one on.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, picture._width, picture._height, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ReportErrors("presenting");
    _context->Present();
}

void Device::Flush() {
    if (!_context) return;
    DeleteDropped();
    glFlush();
}

void Device::Finish() {
    if (_context) glFinish();
}

void Device::BeginSample(const std::string& label) {
    // `_openSamples` counts just the groups that were really pushed, so where the extension is
    // missing, EndSample pops nothing.
    if (!_context || !HasExtension("GL_KHR_debug")) return;
    glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, GLsizei(label.size()), label.data());
    ++_openSamples;
}

void Device::EndSample() {
    if (_openSamples == 0) return;
    glPopDebugGroup();
    --_openSamples;
}

// The colour counts only when the pixel is first made, so each stored object must be used with one
// colour.
unsigned Device::SinglePixel(Object& texture, Color32 color) {
    if (!texture) {
        texture = MakeStorage(GL_RGBA8, 1, 1);
        Fill(0, Image(1, 1, color));
    }
    return texture.Name();
}

unsigned Device::Upload(const Texture& texture) {
    Mirror& mirror = texture._gpu;
    if (mirror.object && !mirror.stale) return mirror.object.Name();
    if (IsLost()) return 0;
    if (texture._blocks) return UploadBlocks(texture);
    if (texture.GetImage().IsEmpty()) return SinglePixel(_clearPixel, {0, 0, 0, 0});

    texture.DropGpuCopy();
    const auto longerSide = unsigned(std::max(texture.Width(), texture.Height()));
    // A chain down to one pixel: a longer side of 256 has bit width 9, for the levels 256, 128 and
    // so on to 1. A side of 300 gives 9 as well, because halves are rounded down.
    const int levels = texture._mipMaps ? int(std::bit_width(longerSide)) : 1;
    mirror.object = MakeStorage(GL_RGBA8, texture.Width(), texture.Height(), levels);
    mirror.stale = false;

    // Every level is bled, each from the one above it once that has been bled. The first is copied only when it has
    // to be bled: snapshots come bled.
    const bool bleeds = texture._format == TextureFormat::Rgba32;
    std::optional<Image> bledCopy;
    const Image* top = &texture._image;
    if (bleeds && !top->IsBled()) {
        top = &bledCopy.emplace(*top);
        bledCopy->BleedColors();
    }
    Fill(0, *top);
    std::size_t bytes = top->Pixels().size_bytes();
    if (levels > 1) {
        int level = 1;
        ForEachMipLevel(*top, bleeds, [&](const Image& image) {
            Fill(level++, image);
            bytes += image.Pixels().size_bytes();
        });
    }
    ReportErrors("uploading a picture");
    texture.HoldOnGpu(bytes, bytes);
    // Last, because `top` may point at the texture's own image, which is read until here.
    texture.ForgetPixels();
    return mirror.object.Name();
}

unsigned Device::UploadBlocks(const Texture& texture) {
    Mirror& mirror = texture._gpu;
    // A reference into the texture, so `_blocks` may be reset only after the last use of it below.
    const Blocks& blocks = *texture._blocks;
    const GLenum format = BlockStorage(blocks.format);
    texture.DropGpuCopy();
    mirror.object =
        MakeStorage(format, blocks.levels.front().width, blocks.levels.front().height, int(blocks.levels.size()));
    mirror.stale = false;
    for (std::size_t level = 0; level < blocks.levels.size(); ++level) {
        const BlockLevel& blockLevel = blocks.levels[level];
        glCompressedTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, blockLevel.width, blockLevel.height, format,
                                  GLsizei(blockLevel.data.size()), blockLevel.data.data());
    }
    ReportErrors("uploading blocks");
    // What the same levels would take at four bytes a pixel. A DXT1 level of 256x256 holds 32768
    // bytes and counts as 262144 here.
    std::size_t asRgba = 0;
    for (const BlockLevel& level : blocks.levels) asRgba += std::size_t(level.width) * level.height * 4;
    texture.HoldOnGpu(blocks.Size(), asRgba);
    // A texture with a file is encoded again from it, on a worker, after the GPU has let it go.
    if (texture._file) texture._blocks.reset();
    texture.ForgetPixels();
    return mirror.object.Name();
}

unsigned Device::SampledBufferOf(const RenderTarget& target) {
    if (!target.HasMemory()) {
        // Blank depth can be sampled without memory: white reads as 1, which is what GL clears
        // depth to by default.
        if (!target.HasColor()) return SinglePixel(_whitePixel, {255, 255, 255, 255});
        // A blank transparent target looks the same as one transparent pixel, so it needs no
        // memory either. Any other blank colour is allocated.
        if (target._blankColor == Color::Clear) return SinglePixel(_clearPixel, {0, 0, 0, 0});
        Allocate(target, false);
    }
    return target.HasColor() ? target._color.Name() : target._depth.Name();
}

}  // namespace Kiro::Gpu
