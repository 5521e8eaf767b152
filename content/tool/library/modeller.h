#pragma once

#include "content/tool/geometry/projection.h"
#include "content/tool/language/arguments.h"

namespace Content {

/// A knob, tube or pin, which the app fills in from its common parts.
struct Fitting {
    std::string kind;
    Matrix4 frame;
};

struct CollisionShape {
    enum class Kind { Box, Ball, Tube };

    Kind kind{};
    Vector3 size;  ///< A ball uses x alone; a tube has its outer and inner diameter and its length along z.
    Matrix4 frame;
};

struct PrintArea {
    std::string name;
    Projector projector;
    int onlySlot = -1;  ///< Limits the print to one colour slot.
};

struct PaintArea {
    Projector projector;
    bool around = false;
};

/// What a list of modelling steps makes.
struct Assembly {
    std::vector<Surface> slots;  ///< One surface for each colour.
    std::vector<Fitting> fittings;
    std::vector<CollisionShape> collision;
    std::vector<PrintArea> prints;
    std::optional<PaintArea> paint;
    std::vector<Vector3> joints;  ///< The chain of bones of a flex part.
    bool isCloth = false;

    void Append(const Assembly& other);
    /// A mirror moves prints and fittings, but never turns them back to front.
    void Transform(const Matrix4& matrix);
};

/// The `shape` statements by name.
using Shapes = std::map<std::string, const Statement*>;

Assembly Model(const std::vector<Statement>& steps, const Shapes& shapes, const Scope& scope);

}  // namespace Content
