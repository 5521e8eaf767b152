/*
 * Turns a figure into one binary glTF file with its skeleton, skinning data, faces and animation
 * clips. The nodes go in first, because the later steps address them by the figure's own numbers.
 * A skinned role then takes one of two ways: if carried, its parts are written as skinned meshes,
 * otherwise the file gets boxes and heat markers that describe the skinning. Unskinned roles add
 * nothing beyond their nodes.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/tool/geometry/solids.h"
#include "content/tool/output/bundles.h"
#include "content/tool/output/gltf_writer.h"

namespace Content {

namespace {

using Json = nlohmann::json;

/// Lifts a face clear of its head.
constexpr float FaceLift = 0.012f;
constexpr float HeatMarkerSize = 0.08f;

Json ToJson(const Vector3& v) { return {v.x, v.y, v.z}; }

/// The nodes keep the numbers that they have in the figure.
void AddNodes(GltfWriter& file, const Figure& figure) {
    // Starts at 1 because the writer has already made the root. A parent has to come before its
    // children in the figure.
    for (std::size_t i = 1; i < figure.nodes.size(); ++i) {
        const auto& node = figure.nodes[i];
        // The figure holds positions in one common space, while glTF wants them relative to the
        // parent: a node at height 3 under one at height 2 gets 1.
        const int index = file.AddNode(node.parent, node.name, {node.position - figure.nodes[node.parent].position});
        // A height makes a capsule, a radius alone a sphere, and a node with neither gets no
        // extras.
        if (node.height > 0) {
            file.SetExtras(index, {{"capsule", {{"radius", node.radius}, {"height", node.height}}}});
        } else if (node.radius > 0) {
            file.SetExtras(index, {{"sphere", {{"radius", node.radius}}}});
        }
    }
}

void AddCarriedMeshes(GltfWriter& file, const Figure& figure, const Role& role, const Library& library) {
    std::vector<int> bones;
    bones.reserve(role.zones.size() + role.heatSources.size());
    for (const auto& zone : role.zones) bones.push_back(zone.bone);
    for (const auto& source : role.heatSources) bones.push_back(source.bone);
    // A bone may serve several zones and heat sources but must be one joint. Sorting brings
    // repeats together for removal and allows the binary search below.
    std::ranges::sort(bones);
    bones.erase(std::ranges::unique(bones).begin(), bones.end());
    std::vector<Vector3> places;
    places.reserve(bones.size());
    for (const int bone : bones) places.push_back(figure.nodes[bone].position);

    const GltfWriter::Skin skin{file.AddSkin(bones, places), [&](const Vector3& point) {
                                    auto influence = role.InfluenceAt(point);
                                    // Turns node numbers into places in the joint list: with bones
                                    // 3, 5 and 9, bone 5 becomes joint 1. This is exact only for
                                    // bones in the list, so the role's influences must come from
                                    // its zones and heat sources.
                                    for (auto& bone : influence.bones)
                                        bone = std::uint8_t(std::ranges::lower_bound(bones, bone) - bones.begin());
                                    return influence;
                                }};
    for (const auto* part : library.PartsOf(role)) {
        // The part's origin is added before influences are asked for, so the role sees points in
        // the figure's space.
        file.AddPart(file.AddNode(role.group, fmt::format("VX{}", part->design)), *part, part->origin, &skin);
    }
}

/// What the app needs to skin the role's parts as they are put on.
void AddSkinningGroup(GltfWriter& file, const Figure& figure, const Role& role) {
    // Keys appear with their first entry, so a role without heat sources has no heatNodes.
    Json extras;
    for (const auto& zone : role.zones) {
        extras["boneBoxes"].push_back({{"bone", figure.nodes[zone.bone].name},
                                       {"center", ToJson(Mirrored(zone.box.center))},
                                       {"size", ToJson(zone.box.Size())}});
    }
    for (int number = 0; const auto& source : role.heatSources) {
        const auto name = fmt::format("BoneHeatNode_{}_{}", role.name, number++);
        // Hangs below its bone and so moves with it. The group lists markers by this name, which
        // the running number keeps distinct within the role.
        const int marker = file.AddNode(source.bone, name, {source.position - figure.nodes[source.bone].position});
        file.SetMesh(marker, Solids::Ball(Vector3(HeatMarkerSize), {.sides = 4}));
        file.SetExtras(marker, {{"heat", {{"reach", source.reach}}}});
        extras["heatNodes"].push_back(name);
    }
    file.SetExtras(file.AddNode(role.group, "Geometry"), extras);
}

// A figure with a painted face gets a mesh for each head, named by design. Otherwise the first
// head supplies the single Face, its design is noted in a node below Head, and the loop ends.
void AddFaces(GltfWriter& file, const Figure& figure, const Library& library) {
    for (const auto* head : library.PartsOf(*figure.RolesOf(ItemType::Head).front())) {
        Surface face = head->prints.at("Face");
        for (auto& vertex : face.vertices) vertex.position += vertex.normal * FaceLift;
        const auto name = figure.paintedFace ? fmt::format("ExpressionMesh_{}", head->design) : "Face";
        file.SetMesh(file.AddNode(figure.faceParent, name), face);
        if (figure.paintedFace) continue;
        file.AddNode(file.AddNode(figure.faceParent, "Head"), std::to_string(head->design));
        return;
    }
}

// A track holds either rotations or translations, so a node that both turns and shifts gets two.
// Frames are indexed by node number, which works because AddNodes kept the figure's numbering.
void AddClip(GltfWriter& file, const Figure& figure, const Clip& clip) {
    std::vector<GltfWriter::Track> tracks;
    for (const int node : TurnedNodes(figure)) {
        tracks.push_back({node});
        for (const auto& frame : clip.frames) tracks.back().rotations.push_back(frame[node].rotation);
    }
    for (const int node : ShiftedNodes(figure)) {
        tracks.push_back({node});
        for (const auto& frame : clip.frames) tracks.back().translations.push_back(frame[node].position);
    }
    file.AddAnimation(clip.name, Clip::FramesPerSecond, tracks);
}

}  // namespace

Bytes RigFile(const Figure& figure, const Library& library) {
    GltfWriter file(figure.name);
    AddNodes(file, figure);
    for (const auto& role : figure.roles) {
        if (role.IsSkinned())
            role.carried ? AddCarriedMeshes(file, figure, role, library) : AddSkinningGroup(file, figure, role);
    }
    AddFaces(file, figure, library);
    // Throws if the library has no repertoire under the figure's name.
    for (const auto& clip : library.repertoires.at(figure.name).clips) AddClip(file, figure, clip);
    return file.Finish();
}

}  // namespace Content
