/*
 * Turns a `part` statement into one piece, or into two mirrored ones for a role that comes in
 * pairs. MakeParts models the body, moves it to its socket and refines what has to bend, then
 * copies and mirrors it, and only then adds cloth slots or prints, so both twins get theirs from
 * their own final surfaces. The parts keep pointers to roles inside `figures`, so that map must
 * outlive them.
 */
#include "content/tool/library/part.h"

#include <algorithm>

#include "content/tool/work.h"

namespace Content {

namespace {

constexpr int LooseIdBlock = 10;
/// How far an edge may reach along a limb that bends.
constexpr float BendStep = 0.18f;

// The first name in the path picks the figure and the last one the role.
const Role& RoleNamed(const std::string& path, const std::map<std::string, Figure>& figures, const Statement& user) {
    const auto names = Split(path, '.');
    const auto& roles = Lookup(figures, names.front(), "figure", user).roles;
    const auto role = std::ranges::find(roles, names.back(), &Role::name);
    if (role == roles.end()) user.Fail("there is no role '{}'", path);
    return *role;
}

/// Every mesh of a cape follows the one simulated sheet, so all must have the same vertices and triangles.
void FinishCloth(Part& part, const Statement& statement) {
    auto& slots = part.body.slots;
    if (slots.size() > 1 || part.body.paint || !part.body.fittings.empty()) {
        statement.Fail("a cloth part holds the cloth, prints and collision shapes, and nothing else");
    }
    // This copy is made before the normals are turned, and the prints start from it too. Slot 0
    // therefore ends with reversed normals, while slot 1 keeps those that were modelled.
    slots.push_back(slots.front());
    for (const auto& area : part.body.prints) area.projector.Map(part.prints[area.name] = slots.back());
    for (auto& vertex : slots.front().vertices) vertex.normal = -vertex.normal;
}

void Project(Part& part, const Statement& statement) {
    auto& body = part.body;
    for (const auto& area : body.prints) {
        Surface printed;
        for (int slot = 0; slot < std::ssize(body.slots); ++slot) {
            if (area.onlySlot < 0 || area.onlySlot == slot) printed.Append(area.projector.Print(body.slots[slot]));
        }
        // Checked for one area at a time, since areas that share a name are merged below and a
        // full one would hide an empty one.
        if (printed.triangles.empty()) statement.Fail("the print '{}' falls on nothing", area.name);
        part.prints[area.name].Append(printed);
    }
    if (!body.paint) return;
    for (auto& surface : body.slots) {
        body.paint->around ? body.paint->projector.PaintAround(surface) : body.paint->projector.PaintFront(surface);
    }
}

}  // namespace

// Doubling a number below 5,000,000 gives an even one up to 9,999,998, so the twin's id, one
// higher, stays in the block. Block 10 covers 100,000,000 to 109,999,999.
int IdInBlock(int block, std::string_view name) { return block * 10'000'000 + int(HashOf(name) % 5'000'000) * 2; }

// Finds the nearest point on the line through the joints, as a joint index plus a fraction. At
// 1.25 among four joints the weights are -0.25, 0.75, 0.25 and -0.75, so the two neighbours share
// the point.
Influence Part::InfluenceAt(const Vector3& position) const {
    const auto& joints = body.joints;
    float nearest = 1e9f, along = 0;
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        const Vector3 span = joints[i + 1] - joints[i];
        const float t = Clamp01(glm::dot(position - joints[i], span) / glm::dot(span, span));
        const float distance = glm::distance(position, joints[i] + span * t);
        if (distance < nearest) nearest = distance, along = float(i) + t;
    }
    std::vector<float> weights;
    weights.reserve(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) weights.push_back(1 - std::abs(along - float(i)));
    return Influence::Strongest(weights);
}

std::vector<Part> MakeParts(const Statement& statement, const std::map<std::string, Figure>& figures,
                            const Shapes& shapes, const Scope& scope) {
    Arguments arguments(statement, scope);
    Part left{.isFoil = arguments.Flag("foil")};
    left.name = arguments.Next("a name");
    if (const auto role = arguments.Option("as")) left.role = &RoleNamed(*role, figures, statement);
    arguments.Finish();

    left.design = IdInBlock(left.role ? left.role->idBlock : LooseIdBlock, left.name);
    left.body = Model(statement.block, shapes, scope);
    auto& slots = left.body.slots;
    const auto unused = std::ranges::find_if(slots, [](const Surface& surface) { return surface.triangles.empty(); });
    // Colours must be numbered from 0 without gaps. With no slots at all the difference is 0, so
    // the message names c=0.
    if (slots.empty() || unused != slots.end()) statement.Fail("nothing has the colour c={}", unused - slots.begin());

    if (left.role && !left.role->local) {
        left.origin = left.role->socket;
        left.body.Transform(Translation(-left.origin));
    }
    if ((left.role && left.role->zones.size() + left.role->heatSources.size() > 1) || !left.body.joints.empty()) {
        for (auto& surface : slots) surface.Refine(1, BendStep);
    }

    std::vector<Part> parts{left};
    if (left.role && left.role->pair) {
        auto& right = parts.emplace_back(std::move(left));
        ++right.design;
        right.origin = Mirrored(right.origin);
        right.body.Transform(MirrorX);
    }
    for (auto& part : parts) part.body.isCloth ? FinishCloth(part, statement) : Project(part, statement);
    return parts;
}

}  // namespace Content
