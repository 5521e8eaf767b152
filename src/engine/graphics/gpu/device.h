#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/context.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/renderer.h"

namespace Kiro {

/// One pass of a shader, linked for one set of keywords. Empty when it did not compile.
struct Shader::Program {
    struct Uniform {
        PropertyId id;
        int location;
        unsigned type;
        int count;
        std::optional<Keyword> keyword;  ///< The switch that gives its value.
    };

    Gpu::Object object;
    bool isLinked = false;
    std::vector<Uniform> uniforms;
};

}  // namespace Kiro

namespace Kiro::Gpu {

struct Viewpoint {
    PixelRect viewport;
    Matrix4 worldToCamera;
    Matrix4 projection;
    std::optional<PixelRect> scissor;
};

struct DrawCall {
    const Shader* shader = nullptr;
    int pass = 0;
    const ShaderProperties* material = nullptr;
    const ShaderProperties* overrides = nullptr;
    Renderer::Geometry geometry;  ///< Without a mesh, one triangle that covers the viewport.
    int subMesh = 0;
    PixelRect coverage;  ///< No pixel outside it changes.
};

/// `area`, in 0..1, as whole pixels within the target.
PixelRect PixelsOf(const Rect& area, const TextureSource& target);

/// A context without a surface. Throws GraphicsUnavailable.
std::unique_ptr<GraphicsContext> MakeHeadlessContext();

/// The engine's one way to GL. It lives as long as the process, and starts a context only when pixels are needed.
class Device {
public:
    static Device& Instance();

    void SetContext(std::unique_ptr<GraphicsContext> context);
    GpuFacts& Facts();

    /// Depth and stencil always, colour when one is given. Does nothing where the pixels already have those values.
    void Clear(const TargetBuffers& buffers, const PixelRect& area, std::optional<Color> color);

    /// Draws come between Begin and End.
    void Begin(const TargetBuffers& buffers, const Viewpoint& viewpoint);
    void Draw(const DrawCall& call);
    void End();

    Image ReadPixels(const RenderTarget& target, const PixelRect& area);
    std::vector<Vector4> ReadFloatPixels(const RenderTarget& target);

    bool HasSurface() const;
    /// Shows the picture on the context's surface.
    void Present(const RenderTarget& picture);
    /// Sends the work so far on its way, and deletes what has been dropped.
    void Flush();
    void Finish();
    void BeginSample(const std::string& label);
    void EndSample();

    unsigned Upload(const Texture& texture);
    unsigned UploadBlocks(const Texture& texture);
    unsigned SampledBufferOf(const RenderTarget& target);

private:
    friend class Object;

    struct Dropped {
        Kind kind;
        unsigned name;
    };

    Device() = default;

    /// Throws GraphicsUnavailable.
    void Start();
    void DeleteDropped();
    /// Running out of memory abandons the run.
    void ReportErrors(const char* during);
    /// Once the run is abandoned, the device is used no more: after it has run out of memory, it fails in ways of its
    /// own.
    static bool IsLost();

    /// Gives the target its memory, all of it cleared to blank. A target with colour gets its depth only `withDepth`.
    void Allocate(const RenderTarget& target, bool withDepth);
    void Attach(const RenderTarget* color, const RenderTarget* secondColor, const RenderTarget* depth);
    /// Between Begin and End: gives the depth buffer its memory, and attaches it, when this draw is the first to need
    /// it.
    void GiveDepthIfUsed(const DrawCall& call);
    /// Whether the draw's outcome depends on a depth or stencil buffer that is still blank, or changes it.
    bool UsesDepth(const DrawCall& call) const;
    int StateOf(const DrawCall& call, const StateValue& setting) const;
    unsigned SinglePixel(Object& texture, Color32 color);

    const ShaderProperties::Value* Lookup(const DrawCall& call, PropertyId id) const;
    bool IsEnabled(const DrawCall& call, const Shader::Keyword& keyword) const;
    const Shader::Program& ProgramFor(const DrawCall& call);
    void SetUniforms(const DrawCall& call, const Shader::Program& program);
    void BindTexture(int unit, const TextureSource* texture, bool alwaysSmooth);
    void SetState(const DrawCall& call);
    void DrawMesh(const DrawCall& call);
    void DrawCover();

    /// The hash of a program's sources and switches, and the length of its sources.
    using LinkedKey = std::pair<std::size_t, std::size_t>;

    std::unique_ptr<GraphicsContext> _context;
    std::map<LinkedKey, std::weak_ptr<Shader::Program>> _linked;
    std::uint32_t _contextNumber = 1;
    std::optional<GpuFacts> _facts;
    std::vector<Dropped> _dropped;
    int _openSamples = 0;

    Object _drawFramebuffer;
    Object _spareFramebuffer;
    Object _vertexArray;
    Object _whitePixel;
    Object _clearPixel;
    Mirror _coverCorners;
    Mirror _coverUvs;

    // Between Begin and End.
    TargetBuffers _buffers;
    Viewpoint _viewpoint;
    ShaderProperties _builtIns;
};

}  // namespace Kiro::Gpu
