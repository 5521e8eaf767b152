#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qorlib/transformation.h"

/// A brick-built object as a BLDX document describes it. A text that the document leaves out is empty.
namespace PLIX::QORLib {

struct Brick;
struct Part;

/// Marks the objects that are told apart by identity: they are shared, never copied.
struct NeverCloneAttribute {
    NeverCloneAttribute() = default;
    NeverCloneAttribute(const NeverCloneAttribute&) = delete;
    NeverCloneAttribute& operator=(const NeverCloneAttribute&) = delete;
};

using AttributeList = std::vector<std::pair<std::string, std::string>>;

/// A descriptive element, such as the application that wrote the document.
struct Meta {
    std::string Name;
    AttributeList Attributes;
};

struct Behavior {
    std::string Name;
    AttributeList Attributes;
};

/// A design, image, sheet or brief at one revision. Id 0 is none.
struct Identifier {
    int Id = 0;
    std::string Revision;

    std::string ToString() const;
    bool operator==(const Identifier&) const = default;
};

struct SurfaceDescription {
    enum class Shader {
        ShinyPlastic,
        MattePlastic,
        ShinySteel,
        BrushedSteel,
        MatteSteel,
        Glitter,
        Opalescence,
        InkMetal,
        WarmMetal
    };
    static constexpr std::array<std::string_view, 9> ShaderNames{"ShinyPlastic", "MattePlastic", "ShinySteel",
                                                                 "BrushedSteel", "MatteSteel",   "Glitter",
                                                                 "Opalescence",  "InkMetal",     "WarmMetal"};

    int ColorId = 0;
    Shader ShaderId = Shader::ShinyPlastic;

    bool operator==(const SurfaceDescription&) const = default;
};

constexpr std::string_view ToString(SurfaceDescription::Shader shader) {
    return SurfaceDescription::ShaderNames.at(std::size_t(shader));
}

/// An image on a named surface of a part.
struct DecorationDescription {
    std::string ImageId;  ///< As written: the name, then ";" and the revision if there is one.
    std::string SurfaceName;
    std::string Name;
    std::string Revision;

    bool operator==(const DecorationDescription&) const = default;
};

struct StickerDescription {
    Identifier StickerSheet;
    DecorationDescription Decoration;
    glm::vec2 Anchor{0};
    std::weak_ptr<Part> PartStuckTo;
};

struct Bone : NeverCloneAttribute {
    QORLib::Transformation Transformation;
    std::vector<Behavior> Behaviors;
};

struct Part : NeverCloneAttribute {
    enum class Type { Rigid, Flex, Sticker };

    std::weak_ptr<Brick> Parent;
    Type PartType = Type::Rigid;
    Identifier Design;
    std::optional<Identifier> Variant;
    std::vector<std::shared_ptr<Bone>> Bones;
    std::vector<SurfaceDescription> Surfaces;
    std::vector<DecorationDescription> Decorations;  ///< Empty for a sticker, whose one image is in `Sticker`.
    StickerDescription Sticker;
    std::vector<Behavior> Behaviors;

    /// What the part's geometry is looked up by.
    const Identifier& Shape() const { return Variant ? *Variant : Design; }
};

struct Brick : NeverCloneAttribute {
    Identifier Design;
    Identifier DecorationBrief;
    std::string PersistentId;
    std::string ItemNos;
    std::vector<std::shared_ptr<Part>> Parts;
    std::vector<Behavior> Behaviors;
};

using BrickList = std::vector<std::shared_ptr<Brick>>;

struct BrickGroup {
    std::string Name;
    BrickList Bricks;
    std::vector<Behavior> Behaviors;
};

struct BrickGroupSystem {
    std::string Name;
    std::vector<BrickGroup> Groups;
};

struct Model {
    std::string Name;
    std::vector<Meta> Metas;
    BrickList Bricks;
    std::vector<BrickGroupSystem> BrickGroupsSystems;
};

}  // namespace PLIX::QORLib
