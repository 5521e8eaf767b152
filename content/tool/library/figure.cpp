/*
 * Reads a rig statement into a Figure: its tree of nodes, the roles that parts play on it and its
 * controls. The reader appends to the figure as it goes and looks names up in what is already
 * there, so a node must be stated before the roles and controls that use it. Left sides are
 * written out and right ones derived, by name and by mirroring x. The functions after the reader
 * answer questions about the finished figure, such as which bones move a vertex and which roles an
 * item must fill.
 */
#include "content/tool/library/figure.h"

#include <algorithm>

namespace Content {

namespace {

// Must keep the order of ItemType, because both conversions below cast between index and enum.
constexpr std::array<std::string_view, 9> ItemTypeNames{
    "HairAccessory", "HeadAccessory", "Head", "NeckAccessory", "Cape", "Torso", "Waist", "HandAccessory", "Legs"};

/// The name of a left node's twin; any other name stays as it is.
std::string RightTwin(std::string name) {
    // The first rule that matches is the one applied: LeftArm gives RightArm, arm_L_1 gives
    // arm_R_1 and handL gives handR.
    if (name.starts_with("Left")) return name.replace(0, 4, "Right");
    if (const auto side = name.find("_L_"); side != std::string::npos) return name.replace(side, 3, "_R_");
    if (name.ends_with('L')) name.back() = 'R';
    return name;
}

class RigReader {
public:
    RigReader(Figure& figure, const Scope& scope) : _figure(figure), _scope(scope) {}

    void Read(const Statement& statement) {
        if (statement.verb == "node") return ReadNode(statement, 0, false);
        Arguments arguments(statement, _scope);
        if (statement.verb == "role") {
            ReadRole(arguments);
        } else if (statement.verb == "control") {
            ReadControl(arguments);
        } else {
            statement.Fail("a rig holds 'node', 'role' and 'control', not '{}'", statement.verb);
        }
        arguments.Finish();
    }

private:
    // Adds the node before its children, which keeps parents ahead of them in the list. A pair is
    // read twice, the whole left subtree first and then the right one under the same parent.
    void ReadNode(const Statement& statement, int parent, bool right) {
        Arguments arguments(statement, _scope);
        const bool pair = arguments.Flag("pair");
        // Places are absolute, so a node without one takes its parent's.
        RigNode node{arguments.Next("a name"), parent, _figure.nodes[parent].position};
        if (arguments.HasNext()) node.position = arguments.NextVector("a place") * Vector3(right ? -1 : 1, 1, 1);
        if (right) node.name = RightTwin(node.name);
        node.radius = arguments.Number("radius", 0);
        node.height = arguments.Number("height", 0);
        arguments.Finish();

        // The index is passed down instead of a reference, because adding children may move the
        // nodes in memory.
        const int index = int(_figure.nodes.size());
        if (index > 255) statement.Fail("a rig has at most 256 nodes");
        _figure.nodes.push_back(node);
        for (const auto& child : statement.block) ReadNode(child, index, right);
        if (pair && !right) ReadNode(statement, parent, true);
    }

    /// Calls `add` with the bone, and again with its twin when it is a left one.
    void ForBothSides(const std::string& bone, const Statement& user,
                      const std::function<void(int, float)>& add) const {
        // The side given to `add` is 1 for left, -1 for right and 0 for a bone in the middle.
        const bool sided = RightTwin(bone) != bone;
        add(_figure.NodeNamed(bone, user), sided ? 1 : 0);
        if (sided) add(_figure.NodeNamed(RightTwin(bone), user), -1);
    }

    void ReadRole(Arguments& arguments) {
        const auto& statement = arguments.statement;
        Role role{
            .local = arguments.Flag("local"), .pair = arguments.Flag("pair"), .carried = arguments.Flag("carried")};
        role.name = arguments.Next("a name");
        role.itemType = ItemTypeNamed(arguments.Next("an item type"), statement);
        role.idBlock = arguments.Count("ids", 0, 11, 89);
        role.socket = _figure.nodes[_figure.NodeNamed(arguments.Option("origin").value_or(""), statement)].position;
        if (const auto group = arguments.Option("group")) role.group = _figure.NodeNamed(*group, statement);
        // The lines must be read before the check on `group`, since they fill the zones and heat
        // that it asks about.
        for (const auto& line : statement.block) ReadRoleLine(line, role);
        if (role.idBlock == 0) statement.Fail("a role needs 'ids'");
        if ((role.group >= 0) != role.IsSkinned()) statement.Fail("a 'group' and its zones or heat go together");
        _figure.roles.push_back(std::move(role));
    }

    void ReadRoleLine(const Statement& line, Role& role) const {
        // Large enough that a zone has in effect no end in z or outwards in x. A left zone from .2
        // to .5 spans x 0 to 4, y .2 to .5 and z -4 to 4, so its depth shrinks to nothing at the
        // middle of the body.
        constexpr float Far = 4;
        Arguments arguments(line, _scope);
        const auto subject = arguments.Next("a name");
        if (line.verb == "zone") {
            const auto span = arguments.NextList("the lowest and the highest y", 2);
            ForBothSides(subject, line, [&](int bone, float side) {
                role.zones.push_back({bone, Bounds::FromMinMax({side > 0 ? 0 : -Far, span[0], -Far},
                                                               {side < 0 ? 0 : Far, span[1], Far})});
            });
        } else if (line.verb == "heat") {
            const Vector3 position = arguments.NextVector("a place");
            const float reach = arguments.NextNumber("a reach");
            ForBothSides(subject, line, [&](int bone, float side) {
                role.heatSources.push_back({bone, side < 0 ? Mirrored(position) : position, reach});
            });
        } else if (line.verb == "field") {
            // The id defaults to 1 in a paired role and to 0 in others. The mirrored copy of a
            // pair goes in first with id 0, so by default the right hand holds field 0 and the
            // left one field 1.
            const Field field{ItemTypeNamed(subject, line), arguments.Count("id", role.pair, 0, 9),
                              arguments.NextVector("a place"), arguments.Vector("rot")};
            if (role.pair)
                role.fields.push_back({field.type, 0, Mirrored(field.position), MirroredEuler(field.rotation)});
            role.fields.push_back(field);
        } else {
            line.Fail("a role holds 'zone', 'heat' and 'field', not '{}'", line.verb);
        }
        arguments.Finish();
    }

    void ReadControl(Arguments& arguments) {
        const auto name = arguments.Next("a name");
        Control control{.lag = arguments.Number("lag", 0)}, twin = control;
        do {
            const auto bone = arguments.Next("a bone");
            control.bones.push_back(_figure.NodeNamed(bone, arguments.statement));
            twin.bones.push_back(_figure.NodeNamed(RightTwin(bone), arguments.statement));
        } while (arguments.HasNext());
        // The twin is stored first on purpose: a control in the middle, such as `head`, is its own
        // twin, and its own bones must be the ones that remain.
        _figure.controls[RightTwin(name)] = twin;
        _figure.controls[name] = control;
    }

    Figure& _figure;
    const Scope& _scope;
};

}  // namespace

std::string_view NameOf(ItemType type) { return ItemTypeNames[std::size_t(type)]; }

ItemType ItemTypeNamed(std::string_view name, const Statement& user) {
    const auto found = std::ranges::find(ItemTypeNames, name);
    if (found == ItemTypeNames.end()) user.Fail("there is no item type '{}'", name);
    return ItemType(found - ItemTypeNames.begin());
}

// The role must have zones or heat; with neither, no weight exists and `at` throws.
Influence Role::InfluenceAt(const Vector3& position) const {
    std::vector<float> weights;
    int nearestBone = 0;
    float greatestDepth = -1e9f;
    const auto weigh = [&](int bone, float depth) {
        // Grows the list to reach the bone and fills with zeros, but never shrinks it. Several
        // zones of one bone add up.
        weights.resize(std::max<std::size_t>(weights.size(), bone + 1));
        weights[bone] += std::max(depth, 0.0f);
        if (depth > greatestDepth) greatestDepth = depth, nearestBone = bone;
    };
    for (const auto& zone : zones) {
        // The distance to the nearest side of the box, negative outside. With a half height of 2,
        // a point .5 from the centre has a depth of 1.5 in y.
        const Vector3 depth = zone.box.extents - glm::abs(position - zone.box.center);
        weigh(zone.bone, std::min({depth.x, depth.y, depth.z}));
    }
    // Falls evenly from 1 at the source to 0 at its reach: a distance of .3 with a reach of .4
    // gives .25.
    for (const auto& source : heatSources)
        weigh(source.bone, 1 - glm::distance(position, source.position) / source.reach);
    // A point outside everything goes wholly to the bone it is least far from, so no vertex is
    // left without a hold.
    if (greatestDepth <= 0) weights.at(nearestBone) = 1;
    return Influence::Strongest(weights);
}

Figure Figure::Read(const Statement& rig, const Scope& scope) {
    Arguments arguments(rig, scope);
    Figure figure{.paintedFace = arguments.Flag("painted-face")};
    figure.name = arguments.Next("a name");
    figure.skins = Split(arguments.Option("skins").value_or(""), ',');
    figure.itemTreeOrigin = arguments.Vector("tree");
    figure.sole = arguments.Pair("sole");
    const auto faceParent = arguments.Option("face").value_or("");
    arguments.Finish();

    // The root has to be there before the reader starts, because top nodes take index 0 as their
    // parent and its place as their default.
    figure.nodes.push_back({figure.name});
    RigReader reader(figure, scope);
    for (const auto& statement : rig.block) reader.Read(statement);

    // Checked here so that a rig that lacks one fails as it is read. The left names are enough, as
    // ReadControl adds their twins.
    for (const char* control : {"root", "shadow", "hip", "head", "handL", "footL"}) {
        Lookup(figure.controls, control, "control", rig);
    }
    // Looked up after the block, once the nodes exist.
    figure.neck = figure.NodeNamed("neck", rig);
    figure.faceParent = figure.NodeNamed(faceParent, rig);
    for (const auto type : {ItemType::Head, ItemType::Torso, ItemType::Legs}) {
        if (figure.RolesOf(type).empty()) rig.Fail("the rig has no role for a {} item", NameOf(type));
    }
    return figure;
}

int Figure::FindNode(std::string_view nodeName) const {
    const auto found = std::ranges::find(nodes, nodeName, &RigNode::name);
    return found == nodes.end() ? -1 : int(found - nodes.begin());
}

int Figure::NodeNamed(std::string_view nodeName, const Statement& user) const {
    const int index = FindNode(nodeName);
    if (index < 0) user.Fail("the {} has no node '{}'", name, nodeName);
    return index;
}

// The first role in rig order wins. The pointer leads into `roles`, so it does not survive a
// change to that list.
const Role* Figure::HostOf(ItemType type) const {
    for (const auto& role : roles) {
        if (std::ranges::count(role.fields, type, &Field::type) > 0) return &role;
    }
    return nullptr;
}

std::vector<const Role*> Figure::RolesOf(ItemType type) const {
    std::vector<const Role*> found;
    for (const auto& role : roles) {
        if (role.itemType == type) found.push_back(&role);
    }
    return found;
}

}  // namespace Content
