#pragma once

#include <cstdint>

#include "qorlib/model.h"

/// How a model is put together, step by step. BLDX has no elements for these, so the readers make none.
namespace PLIX::QORLib {

struct Explode;
struct Step;

struct Elements {
    BrickList Bricks;
};

struct Bag {
    std::uint32_t Number = 0;
    QORLib::Elements Elements;
};

struct BuildingInstruction {
    /// By key, in the order in which they were added.
    std::vector<std::pair<std::uint32_t, std::shared_ptr<Bag>>> Bags;
};

struct Arrow {
    enum class TipStyle { Flat, Pointed };
    struct Point {
        Position3D Tangent;
        float Offset = 0;
        TipStyle Tip = TipStyle::Flat;
    };
    struct VisualDesign {
        std::optional<int> ColorId;
        std::optional<int> Style;
    };

    std::shared_ptr<QORLib::Bone> Bone;
    Position3D Position;
    Point Head;
    Point Tail;
    VisualDesign LocalDesign;
};

struct IPartDeformation {
    virtual ~IPartDeformation() = default;
};

struct ExplodedPart {
    std::weak_ptr<Explode> Parent;
    std::shared_ptr<QORLib::Part> Part;
    std::shared_ptr<IPartDeformation> PartDeformation;
    std::vector<Arrow> Arrows;
    std::optional<Identifier> Variant;
};

/// Parts drawn apart from their place, to show where they go.
struct Explode {
    std::string Name;
    std::weak_ptr<Explode> Parent;
    std::vector<std::shared_ptr<Explode>> Explosions;
    Transformation RigTransformation;
    Transformation ExplodedTransformation;
    std::vector<std::shared_ptr<ExplodedPart>> ExplodedParts;
};

struct View {
    std::vector<std::shared_ptr<Explode>> Explosions;
};

struct CameraInfo {};

struct InBrick {
    std::shared_ptr<QORLib::Brick> Brick;
};

struct MultiBuild {
    BrickList Bricks;
};

struct SubBuild {
    std::weak_ptr<Step> Parent;  ///< Empty at the top.
    std::string Name;
    std::string PersistentId;
    std::vector<std::shared_ptr<Step>> Steps;
    std::vector<std::shared_ptr<Step>> ChronologicalSteps;
};

struct Step {
    std::weak_ptr<SubBuild> Parent;
    std::vector<InBrick> InBricks;
    std::vector<std::shared_ptr<SubBuild>> SubBuilds;
    std::vector<MultiBuild> MultiBuilds;
    std::vector<Behavior> Behaviors;
    QORLib::View View;
};

}  // namespace PLIX::QORLib
