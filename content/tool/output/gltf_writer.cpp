/*
 * Gathers a scene in two stores, a JSON document and one binary buffer, and joins them into a
 * single glTF file at the end. Nodes, meshes, skins and animations refer to each other by their
 * index in the document's lists, so entries are appended and the numbers handed out stay valid.
 * Bulk data goes through AddAccessor, which copies the bytes into the buffer and describes them in
 * the document. A node must exist before it gets children, a mesh or a track. Finish comes last,
 * because it records the length of the buffer.
 */
#include "content/tool/output/gltf_writer.h"

#include <nlohmann/json.hpp>

#include "content/tool/output/archive.h"

namespace Content {

namespace {

using Json = nlohmann::json;

constexpr int UnsignedByte = 5121, UnsignedShort = 5123, UnsignedInt = 5125, Float = 5126;
constexpr int VertexBuffer = 34962, IndexBuffer = 34963;

Json ToJson(const Vector3& v) { return {v.x, v.y, v.z}; }

// Returns the index of the new entry, which is how glTF objects name one another. A list that does
// not exist yet is null and becomes an array here, so a section appears in the document with its
// first entry.
int Push(Json& list, Json entry) {
    list.push_back(std::move(entry));
    return int(list.size()) - 1;
}

// Rounds the length up to a multiple of four, the alignment of glTF chunks: 5 bytes become (5 + 3)
// / 4 * 4 = 8, while 8 stay 8.
void Pad(Bytes& bytes, char filler) { bytes.resize((bytes.size() + 3) / 4 * 4, filler); }

// Packs one member of each row tightly, since AddAccessor copies raw memory and its views state no
// stride.
template <class Owner, class Member>
std::vector<Member> Column(const std::vector<Owner>& rows, Member Owner::* member) {
    std::vector<Member> column;
    column.reserve(rows.size());
    for (const auto& row : rows) column.push_back(row.*member);
    return column;
}

// Narrows each index to Index, so the caller has to choose a type that holds the highest one.
template <class Index>
std::vector<Index> Indices(const Surface& surface) {
    std::vector<Index> indices;
    for (const auto& triangle : surface.triangles) indices.insert(indices.end(), triangle.begin(), triangle.end());
    return indices;
}

}  // namespace

// Makes the root before anything else, so that it gets index 0 and the first AddNode returns 1.
GltfWriter::GltfWriter(const std::string& rootName) : _document(std::make_unique<Json>()) {
    auto& document = *_document;
    document["asset"] = {{"version", "2.0"}, {"generator", "avatar-content"}};
    document["scene"] = 0;
    document["scenes"][0]["nodes"][0] = Root;
    document["nodes"][Root]["name"] = rootName;
}

// Defined here because the header only declares the JSON type, and deleting the document needs it
// complete.
GltfWriter::~GltfWriter() = default;

// The element's memory layout must match `componentType` and `type`, as the bytes are copied
// unconverted. A target of 0 writes none, as for key frames and bind matrices, which are neither
// vertices nor indices.
template <class Element>
int GltfWriter::AddAccessor(const std::vector<Element>& values, int componentType, const char* type, int target) {
    const std::size_t size = values.size() * sizeof(Element);
    Json view{{"buffer", 0}, {"byteOffset", _buffer.size()}, {"byteLength", size}};
    if (target != 0) view["target"] = target;
    _buffer.append(reinterpret_cast<const char*>(values.data()), size);
    // Keeps the next view's offset a multiple of four. The padding is not part of this view's
    // length: three 16-bit indices take 6 bytes, and the next view begins at 8.
    Pad(_buffer, '\0');
    const int viewIndex = Push((*_document)["bufferViews"], view);
    return Push(
        (*_document)["accessors"],
        {{"bufferView", viewIndex}, {"componentType", componentType}, {"count", values.size()}, {"type", type}});
}

int GltfWriter::AddNode(int parent, const std::string& name, const Pose& local) {
    Json node{{"name", name}};
    const auto& turn = local.rotation;
    // A missing translation means zero in glTF, so a node at its parent's origin needs no entry.
    if (local.position != Vector3()) node["translation"] = ToJson(local.position);
    if (turn != Quaternion()) node["rotation"] = {turn.x, turn.y, turn.z, turn.w};
    auto& nodes = (*_document)["nodes"];
    const int index = Push(nodes, node);
    nodes[parent]["children"].push_back(index);
    return index;
}

void GltfWriter::SetExtras(int node, const Json& extras) { (*_document)["nodes"][node]["extras"] = extras; }

// Gives the node a mesh of one primitive, named after the node. The surface needs at least one
// vertex, from which the bounds start.
void GltfWriter::SetMesh(int node, const Surface& surface, const Skin* skin) {
    auto& document = *_document;
    const auto positions = Column(surface.vertices, &Vertex::position);
    Vector3 low = positions.front(), high = low;
    for (const auto& position : positions) low = glm::min(low, position), high = glm::max(high, position);

    Json primitive;
    auto& attributes = primitive["attributes"];
    attributes["POSITION"] = AddAccessor(positions, Float, "VEC3", VertexBuffer);
    // Has to follow the POSITION accessor directly, since it changes the last one in the list.
    // glTF demands bounds for positions.
    document["accessors"].back().update({{"min", ToJson(low)}, {"max", ToJson(high)}});
    attributes["NORMAL"] = AddAccessor(Column(surface.vertices, &Vertex::normal), Float, "VEC3", VertexBuffer);
    attributes["TEXCOORD_0"] = AddAccessor(Column(surface.vertices, &Vertex::uv), Float, "VEC2", VertexBuffer);
    if (skin) {
        std::vector<Influence> influences;
        influences.reserve(positions.size());
        // Asks for influences at the positions as given, so an offset must already be applied, as
        // AddPart does.
        for (const auto& position : positions) influences.push_back(skin->influenceAt(position));
        attributes["JOINTS_0"] = AddAccessor(Column(influences, &Influence::bones), UnsignedByte, "VEC4", VertexBuffer);
        attributes["WEIGHTS_0"] = AddAccessor(Column(influences, &Influence::weights), Float, "VEC4", VertexBuffer);
        document["nodes"][node]["skin"] = skin->index;
    }
    // The 16-bit index 65535 is reserved in glTF, so 65534 vertices still use short indices and
    // 65535 switch to 32 bits.
    primitive["indices"] = positions.size() < 0xFFFF
                               ? AddAccessor(Indices<std::uint16_t>(surface), UnsignedShort, "SCALAR", IndexBuffer)
                               : AddAccessor(Indices<std::uint32_t>(surface), UnsignedInt, "SCALAR", IndexBuffer);
    const Json mesh{{"name", document["nodes"][node]["name"]}, {"primitives", Json::array({primitive})}};
    document["nodes"][node]["mesh"] = Push(document["meshes"], mesh);
}

int GltfWriter::AddSkin(std::span<const int> joints, std::span<const Vector3> places) {
    std::vector<Matrix4> inverseBinds;
    // For an unturned joint, undoing its place is the whole inverse: with a joint at height 2, a
    // vertex at height 3 lies at 1 as the joint sees it.
    for (const auto& place : places) inverseBinds.push_back(Translation(-place));
    const int matrices = AddAccessor(inverseBinds, Float, "MAT4");
    return Push((*_document)["skins"], {{"joints", joints}, {"inverseBindMatrices", matrices}});
}

void GltfWriter::AddAnimation(const std::string& name, int framesPerSecond, const std::vector<Track>& tracks) {
    // The first track sets the number of frames for the whole animation. Its unused list is empty,
    // so the larger size is the right one. There must be a track, and it must have a frame.
    std::vector<float> times(std::max(tracks.front().translations.size(), tracks.front().rotations.size()));
    for (std::size_t i = 0; i < times.size(); ++i) times[i] = float(i) / float(framesPerSecond);
    const int input = AddAccessor(times, Float, "SCALAR");
    (*_document)["accessors"][input].update({{"min", Json::array({0.0f})}, {"max", Json::array({times.back()})}});

    Json animation{{"name", name}};
    for (const auto& track : tracks) {
        std::vector<Vector4> turns;
        for (const auto& q : track.rotations) {
            const Vector4 turn(q.x, q.y, q.z, q.w);
            // A quaternion and its negative are the same rotation. Flipping one that points away
            // from its predecessor as written keeps interpolation on the short way: after (0, 0,
            // 0, 1), a (0, 0, 0, -1) is written with w = 1.
            turns.push_back(!turns.empty() && glm::dot(turn, turns.back()) < 0 ? -turn : turn);
        }
        const int output =
            turns.empty() ? AddAccessor(track.translations, Float, "VEC3") : AddAccessor(turns, Float, "VEC4");
        const int sampler =
            Push(animation["samplers"], {{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
        Push(animation["channels"],
             {{"sampler", sampler},
              {"target", {{"node", track.node}, {"path", turns.empty() ? "translation" : "rotation"}}}});
    }
    Push((*_document)["animations"], animation);
}

void GltfWriter::AddPart(int parent, const Part& part, const Vector3& offset, const Skin* skin) {
    std::map<std::string, int> groups;
    // Makes a group node when it is first asked for, so a part without prints gets no
    // DecorationSurfaces.
    const auto group = [&](const std::string& name) {
        if (!groups.contains(name)) groups[name] = AddNode(parent, name);
        return groups[name];
    };
    // Takes the surface by value, so the offset moves a copy and the part stays as it is.
    const auto addMesh = [&](int owner, const std::string& name, Surface surface) {
        surface.Transform(Translation(offset));
        SetMesh(AddNode(owner, name), surface, skin);
    };

    const auto& slots = part.body.slots;
    addMesh(parent, "Shell", slots.front());
    for (std::size_t slot = 1; slot < slots.size(); ++slot) {
        addMesh(group("ColourChangeSurfaces"), fmt::format("Exp_ColorChange_{}", slot), slots[slot]);
    }
    for (const auto& [name, surface] : part.prints) addMesh(group("DecorationSurfaces"), name, surface);
    // The number runs on across kinds: fittings of kinds A and B become A_0 below As and B_1 below
    // Bs.
    for (int number = 0; const auto& [kind, frame] : part.body.fittings) {
        AddNode(group(kind + 's'), fmt::format("{}_{}", kind, number++),
                {Vector3(frame[3]) + offset, RotationOf(frame)});
    }
}

Bytes GltfWriter::Finish() {
    if (!_buffer.empty()) (*_document)["buffers"][0]["byteLength"] = _buffer.size();
    Bytes text = _document->dump();
    // Filled with spaces, which leave the text valid JSON. The buffer was already padded by
    // AddAccessor.
    Pad(text, ' ');

    Bytes chunks;
    AppendLittleEndian(chunks, text.size(), 4);
    chunks += "JSON" + text;
    if (!_buffer.empty()) {
        AppendLittleEndian(chunks, _buffer.size(), 4);
        // The explicit length keeps the zero byte, at which a plain literal would end.
        chunks += Bytes("BIN\0", 4) + _buffer;
    }
    Bytes file = "glTF";
    AppendLittleEndian(file, 2, 4);
    // The total counts the 12 bytes of the header as well: 20 bytes of JSON and no buffer give 12
    // + 8 + 20 = 40.
    AppendLittleEndian(file, 12 + chunks.size(), 4);
    return file + chunks;
}

}  // namespace Content
