/*
 * Turns a list of modelling steps into an Assembly of surfaces, fittings, prints, collision shapes
 * and joints. Model starts a Modeller, whose Run appends the result of each step. RunStep hands
 * the step to an inner Modeller, then deforms, places and repeats what its Make returned; Make
 * builds something itself or calls Run again for a group or shape. Each inner Modeller has its own
 * copy of the variables, so a `let` or a shape's parameters reach inwards but never back out.
 */
#include "content/tool/library/modeller.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "content/tool/geometry/solids.h"

namespace Content {

namespace {

constexpr float DefaultRounding = 0.04f;
constexpr int MaxSlot = 7;
constexpr int MaxDepth = 24;

Vector3 NextSize(Arguments& arguments) {
    const Vector3 size = arguments.NextVector("a size");
    if (std::min({size.x, size.y, size.z}) <= 0) arguments.statement.Fail("a size must be more than 0");
    return size;
}

Solids::Girth ReadGirth(Arguments& arguments) {
    const Solids::Girth girth{arguments.Count("sides", 0, 3, 128), arguments.Number("square", 2),
                              arguments.Pair("ribs")};
    if (girth.square < 1 || girth.square > 12) arguments.statement.Fail("'square' must be from 1 to 12");
    if (girth.ribs.x < 0 || girth.ribs.x > 32) arguments.statement.Fail("there can be at most 32 ribs");
    return girth;
}

Surface Cylinder(Arguments& arguments) {
    const float radius = arguments.NextNumber("a diameter") / 2, half = arguments.NextNumber("a height") / 2;
    // `top` is a diameter too: `cyl 2 1 top=1` gives the half profile (0,-0.5) (1,-0.5) (0.5,0.5)
    // (0,0.5). With `top=0` the upper radius is still 0.02.
    const float top = arguments.Number("top", 2 * radius) / 2, rounding = arguments.Number("r", DefaultRounding);
    Outline profile{
        {{0, -half, 0, 0}, {radius, -half, rounding, 0}, {std::max(top, 0.02f), half, rounding, 0}, {0, half, 0, 0}},
        false};
    return Solids::Lathe(profile, ReadGirth(arguments));
}

Surface Torus(Arguments& arguments) {
    const float radius = arguments.NextNumber("a diameter") / 2;
    const auto tube = arguments.NextList("the tube's width and height", 2);
    return Solids::Torus(radius, {tube[0], tube[1]}, ReadGirth(arguments));
}

Surface Lathe(Arguments& arguments) {
    Outline profile{.closed = arguments.Flag("closed"), .smooth = arguments.Flag("smooth")};
    auto& corners = profile.corners =
        arguments.Points(3, arguments.Number("r", DefaultRounding), profile.closed ? 3 : 2);
    // An open profile is led to the axis at both ends, which closes the solid: (1,0) (1,2) becomes
    // (0,0) (1,0) (1,2) (0,2). An end already on the axis isn't doubled.
    if (!profile.closed && corners.front().x != 0) corners.insert(corners.begin(), {0, corners.front().y, 0, 0});
    if (!profile.closed && corners.back().x != 0) corners.emplace_back(0, corners.back().y, 0, 0);
    return Solids::Lathe(profile, ReadGirth(arguments));
}

Surface Extrude(Arguments& arguments) {
    Outline outline{.smooth = arguments.Flag("smooth")};
    const bool symmetric = arguments.Flag("sym");
    const int spokes = arguments.Count("spokes", 1, 2, 32);
    const float depth = arguments.NextNumber("a depth");
    const auto points = arguments.Points(3, arguments.Number("r", DefaultRounding), spokes > 1 ? 1 : symmetric ? 2 : 3);

    for (int spoke = 0; spoke < spokes; ++spoke) {
        const Matrix4 turn = Trs({}, FromEuler({0, 0, -360.0f * float(spoke) / float(spokes)}));
        // The third number of a point is its rounding. A turn about z leaves it alone, so the
        // matrix can take the whole vector. Four spokes turn by 0, -90, -180 and -270 degrees.
        for (const auto& point : points) outline.corners.push_back(turn * point);
    }
    // Walks back along the points so that the outline continues in one direction. Points on the
    // mirror line would be doubled and are left out: (0,1) (1,0) (0,-1) gains only (-1,0).
    for (auto point = points.rbegin(); symmetric && point != points.rend(); ++point) {
        if (point->x != 0) outline.corners.push_back(MirrorX * *point);
    }
    if (depth <= 0 || std::abs(outline.Area()) < 1e-6f) arguments.statement.Fail("the extrusion has no volume");
    return Solids::Extrusion(outline, depth, arguments.Number("bevel", 0.03f));
}

Surface Sweep(Arguments& arguments) {
    const bool closed = arguments.Flag("closed");
    const auto points = arguments.Points(4, arguments.Number("d", 0.2f), closed ? 3 : 2);
    return Solids::Sweep(points, closed, arguments.Number("flat", 1), arguments.Count("sides", 0, 3, 128));
}

Surface Cap(Arguments& arguments) {
    const Vector3 size = NextSize(arguments);
    const auto edge = arguments.Points(2, std::nullopt, 1);
    // Equal angles count as disorder too. As the angles rise strictly, testing the first and the
    // last keeps them all in range.
    const auto disorder = std::ranges::adjacent_find(edge, [](Vector4 a, Vector4 b) { return a.x >= b.x; });
    if (disorder != edge.end() || edge.front().x < 0 || edge.back().x >= 360) {
        arguments.statement.Fail("the angles of a cap's edge must rise, from 0 to below 360");
    }
    return Solids::Cap(size, edge, arguments.Number("t", 0.12f), ReadGirth(arguments));
}

Surface Cloth(Arguments& arguments) {
    const auto rows = arguments.Points(4, 180, 2);
    return Solids::Cloth(rows, arguments.Pair("pleats"), arguments.Pair("hem"));
}

const std::map<std::string, Surface (*)(Arguments&)> SolidSteps{
    {"box", [](Arguments& a) { return Solids::Box(NextSize(a), a.Number("r", 0.06f)); }},
    {"ball", [](Arguments& a) { return Solids::Ball(NextSize(a), ReadGirth(a)); }},
    {"cyl", Cylinder},
    {"torus", Torus},
    {"lathe", Lathe},
    {"extrude", Extrude},
    {"sweep", Sweep},
    {"cap", Cap},
    {"cloth", Cloth},
};

// Each kind needs a `common` statement of that name; ReadParts looks it up for every fitting of a
// part.
const std::map<std::string, std::string> FittingSteps{{"knob", "Knob"}, {"tube", "Tube"}, {"pin", "Pin"}};

Projector NextProjector(Arguments& arguments) {
    const auto size = arguments.NextList("a size", 2);
    if (std::min(size[0], size[1]) <= 0) arguments.statement.Fail("a size must be more than 0");
    return {Trs({}, {}, {size[0], size[1], 1})};
}

CollisionShape ReadCollision(Arguments& arguments) {
    using enum CollisionShape::Kind;
    static const std::map<std::string, CollisionShape::Kind> Kinds{{"box", Box}, {"ball", Ball}, {"tube", Tube}};
    return {Lookup(Kinds, arguments.Next("box, ball or tube"), "collision shape", arguments.statement),
            NextSize(arguments)};
}

/// Wraps the surface round a cylinder behind it (before it for a negative radius), across the given axis.
void Wrap(Surface& surface, int axis, float radius) {
    // Bending moves vertices, so long faces need extra ones first. The spacing is a fifth of the
    // radius but at least 0.04: 0.2 for radius 1, 0.04 for radius 0.1.
    surface.Refine(axis, std::max(std::abs(radius) / 5, 0.04f));
    surface.Deform([=](Vector3 point) {
        // Lengths at z = 0 are kept. With radius 2, a point at 3.14 along the axis turns by about
        // 90 degrees and lands at 2, with z = -2. The radius must not be 0, which ApplyDeformers
        // skips.
        const float angle = point[axis] / radius, distance = radius + point.z;
        point[axis] = distance * std::sin(angle);
        point.z = distance * std::cos(angle) - radius;
        return point;
    });
}

void ApplyDeformers(Arguments& arguments, Assembly& made) {
    const Vector2 taper = arguments.Pair("taper");
    const float bend = arguments.Number("bend", 0), curl = arguments.Number("curl", 0);
    // Runs before the placement, so it works about the step's own origin, and a group bends as a
    // whole. Only surfaces change; fittings, prints and collision shapes stay put. A taper of 0.5
    // in x makes the width 1.5 times as large at y = 1.
    for (auto& surface : made.slots) {
        if (taper != Vector2())
            surface.Deform([=](Vector3 p) { return p * Vector3(1 + taper.x * p.y, 1, 1 + taper.y * p.y); });
        if (curl != 0) Wrap(surface, 1, curl);
        if (bend != 0) Wrap(surface, 0, bend);
    }
}

/// Adds `count - 1` copies, each one `step` further than the one before.
void Repeat(Assembly& made, int count, const Matrix4& step) {
    if (count < 2) return;
    // Copied before anything is appended, or each round would add the earlier copies again. The
    // step builds up: a count of 3 with a step of 1 gives 0, 1 and 2.
    Assembly copy = made;
    for (int i = 1; i < count; ++i) {
        copy.Transform(step);
        made.Append(copy);
    }
}

struct Modeller {
    const Shapes& shapes;
    Scope scope;
    int slot = 0;
    int depth = 0;

    Assembly Run(const std::vector<Statement>& steps) {
        Assembly all;
        for (const auto& step : steps) {
            if (step.verb == "let") {
                Let(step, scope);
            } else {
                all.Append(RunStep(step));
            }
        }
        return all;
    }

    Assembly RunStep(const Statement& step) const {
        Arguments arguments(step, scope);
        const bool mirror = arguments.Flag("mirror");
        // A `c` on a group becomes the fallback for the steps within, which can still choose
        // another.
        Modeller inner{shapes, scope, arguments.Count("c", slot, 0, MaxSlot), depth + 1};
        // Stops a shape that uses itself before the stack runs out. Nested groups count towards
        // the depth as well.
        if (depth > MaxDepth) step.Fail("'{}' uses itself", step.verb);

        Assembly made = inner.Make(arguments);
        ApplyDeformers(arguments, made);
        made.Transform(arguments.Placement());
        // The order matters: the row repeats the placed step, the ring turns the whole row about
        // the y axis, and the mirror doubles all of that. `row=3 ring=4 mirror` makes 3 * 4 * 2 =
        // 24.
        Repeat(made, arguments.Count("row", 1, 1, 64),
               Trs(arguments.Vector("step"), FromEuler(arguments.Vector("turn"))));
        const int ring = arguments.Count("ring", 1, 1, 64);
        Repeat(made, ring, Trs({}, FromEuler({0, 360.0f / float(ring), 0})));
        Repeat(made, mirror ? 2 : 1, MirrorX);
        arguments.Finish();
        return made;
    }

    Assembly Make(Arguments& arguments) {
        const auto& step = arguments.statement;
        if (step.verb == "group") return Run(step.block);
        if (!step.block.empty()) step.Fail("'{}' takes no block", step.verb);

        Assembly made;
        if (const auto solid = SolidSteps.find(step.verb); solid != SolidSteps.end()) {
            // Lower slots stay empty: with `c=2` the solid goes to slots[2], where Append merges
            // it with others of that colour.
            made.slots.resize(slot + 1);
            made.slots[slot] = solid->second(arguments);
            made.isCloth = step.verb == "cloth";
        } else if (const auto fitting = FittingSteps.find(step.verb); fitting != FittingSteps.end()) {
            made.fittings.push_back({fitting->second});
        } else if (step.verb == "print") {
            made.prints.push_back(
                {arguments.Next("a name"), NextProjector(arguments), arguments.Count("on", -1, 0, MaxSlot)});
        } else if (step.verb == "paint") {
            const bool around = arguments.Flag("around");
            made.paint = {NextProjector(arguments), around};
        } else if (step.verb == "hit") {
            made.collision.push_back(ReadCollision(arguments));
        } else if (step.verb == "flex") {
            for (const auto& point : arguments.Points(3, std::nullopt, 2)) made.joints.emplace_back(point);
        } else {
            // Shapes are looked up last, so one named like a built-in step is never reached.
            return UseShape(*Lookup(shapes, step.verb, "step or shape", step), arguments);
        }
        return made;
    }

    Assembly UseShape(const Statement& shape, Arguments& call) {
        Arguments header(shape, scope);
        for (const auto& [name, fallback] : header.Options()) {
            // A given value is worked out with the caller's variables, so `w=w` passes on the
            // caller's `w`. The result goes into this Modeller's copy, where the shape's block
            // also sees the caller's other variables.
            const auto given = call.Option(name);
            scope[name] = given ? call.Evaluate(*given) : header.Evaluate(fallback);
        }
        return Run(shape.block);
    }
};

}  // namespace

// `other` must be a different object, since a vector can't insert its own range. Lists grow, but
// the last paint area wins, and one cloth step marks the whole assembly as cloth.
void Assembly::Append(const Assembly& other) {
    const auto extend = [](auto& list, const auto& more) { list.insert(list.end(), more.begin(), more.end()); };
    slots.resize(std::max(slots.size(), other.slots.size()));
    for (std::size_t slot = 0; slot < other.slots.size(); ++slot) slots[slot].Append(other.slots[slot]);
    extend(fittings, other.fittings);
    extend(collision, other.collision);
    extend(prints, other.prints);
    extend(joints, other.joints);
    if (other.paint) paint = other.paint;
    isCloth |= other.isCloth;
}

void Assembly::Transform(const Matrix4& matrix) {
    // A second mirror in the frame's own space cancels the reversal: an unturned frame at x = 2
    // under MirrorX lands at x = -2 with its axes as before.
    const Matrix4 unmirror = glm::determinant(matrix) < 0 ? MirrorX : Matrix4();
    const auto move = [&](Matrix4& frame) { frame = matrix * frame * unmirror; };
    for (auto& surface : slots) surface.Transform(matrix);
    for (auto& fitting : fittings) move(fitting.frame);
    for (auto& shape : collision) move(shape.frame);
    for (auto& print : prints) move(print.projector.frame);
    if (paint) move(paint->projector.frame);
    for (auto& joint : joints) joint = MultiplyPoint(matrix, joint);
}

// The Modeller copies the scope, so a `let` in one part can't disturb parts being made on other
// threads.
Assembly Model(const std::vector<Statement>& steps, const Shapes& shapes, const Scope& scope) {
    return Modeller{shapes, scope}.Run(steps);
}

}  // namespace Content
