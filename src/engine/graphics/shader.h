#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/properties.h"

namespace Kiro {

// Materials set render state through float properties, so these numbers are part of the material format.
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha
};
enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOperation { Keep, Zero, Replace };
enum class CullMode { Off, Front, Back };
enum ColorMask { MaskAlpha = 1, MaskBlue = 2, MaskGreen = 4, MaskRed = 8, MaskAll = 15 };

/// Lower queues draw first. Past LastOpaque, objects draw from back to front.
namespace RenderQueue {
inline constexpr int Background = 1000, Geometry = 2000, AlphaTest = 2450, LastOpaque = 2500, Transparent = 3000,
                     Overlay = 4000;
}

/// One setting of the render state: a number, unless it names a property that has a value.
struct StateValue {
    int number = 0;
    std::optional<PropertyId> property;
};

struct ShaderPass {
    std::string name;                   ///< Compiled with PASS_<name> defined.
    std::vector<std::string> replaces;  ///< The tag values that this pass stands in for under a replacement tag.

    StateValue cull{int(CullMode::Back)};
    StateValue depthTest{int(CompareFunction::LessEqual)};
    StateValue depthWrite{1};
    StateValue sourceBlend{int(BlendFactor::One)};
    StateValue destinationBlend{int(BlendFactor::Zero)};
    StateValue colorMask{MaskAll};
    StateValue stencilReference{0};
    StateValue stencilTest{int(CompareFunction::Always)};
    StateValue stencilPass{int(StencilOperation::Keep)};
    StateValue depthOffset{0};
};

/// A GLSL file below the resource folder "Shaders". docs/shaders.md describes its header. A pass is compiled for a set
/// of keywords when it is first drawn with them.
class Shader {
public:
    /// A keyword that the shader responds to. With `texture`, it is on exactly while that property holds a texture.
    /// With `uniform`, it makes no program of its own: that float is 1 while it is on and 0 while it is off.
    struct Keyword {
        std::string name;
        std::optional<PropertyId> texture;
        std::optional<PropertyId> uniform;
    };

    std::string name;
    int renderQueue = RenderQueue::Geometry;
    std::map<std::string, std::string, std::less<>> tags;
    ShaderProperties defaults;         ///< The properties that a material of this shader starts with.
    ShaderProperties fallbacks;        ///< Stand in for global values that nobody has set.
    std::vector<PropertyId> smoothed;  ///< Textures that are sampled bilinearly whatever their own filter mode.
    std::vector<Keyword> keywords;
    std::vector<ShaderPass> passes;
    std::string code;  ///< Both stages, with includes resolved.

    /// Null when no shader has this name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::vector<std::string> AllNames();
    /// Throws std::runtime_error for a faulty header or a missing include.
    static std::shared_ptr<Shader> Parse(std::string_view source);

    /// The whole text of one stage. Bit i of `variant` stands for keywords[i].
    enum class Stage { Vertex, Fragment };
    std::string StageSource(Stage stage, int pass, std::uint32_t variant) const;

private:
    friend class Gpu::Device;

    struct Program;
    mutable std::map<std::pair<int, std::uint32_t>, std::shared_ptr<Program>> _programs;
};

}  // namespace Kiro
