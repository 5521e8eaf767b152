/*
 * Turns a binary glTF file into a prototype tree of scene objects with meshes, skins and
 * animations. The importer first builds an object for each node of one scene, then adds the
 * renderers, then reads the animations, because skins and channels refer to nodes that must
 * already exist. The list of objects by node index links these passes. On the way, everything is
 * mirrored along x, which changes the handedness of the coordinates, so positions, normals,
 * rotations, matrices, bind poses, animation keys and triangle order have to change together.
 */
#include "engine/bundles/gltf.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>

#include "engine/bundles/gltf_document.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/io/resources.h"

namespace Kiro {

namespace {

constexpr std::size_t MostNodes = 20'000;
// BuildNode calls itself for each level, so this also bounds the stack it uses.
constexpr int DeepestNode = 200;

constexpr auto Require = GltfDocument::Require;

// The mirror that all the other conversions here must agree with.
Vector3 Mirrored(const Vector3& vector) { return {-vector.x, vector.y, vector.z}; }

/// A unit quaternion as x, y, z, w.
Vector4 MirroredRotation(const Vector4& rotation) {
    // Mirroring x keeps the x part of the axis and reverses the other two: a turn of 90 degrees
    // about y becomes one of -90, while a turn about x stays. A length of NaN fails the first
    // comparison, so the division never sees one.
    const float length = glm::length(rotation);
    Require(length > 1e-6f && std::isfinite(length), "a rotation has no length");
    return Vector4(rotation.x, -rotation.y, -rotation.z, rotation.w) / length;
}

// The mirror applied on both sides of the matrix. Row 0 and column 0 change sign, except the
// corner they share, which would be flipped twice. At i = 3 this negates matrix[3][0], the x of
// the translation.
Matrix4 MirroredMatrix(Matrix4 matrix) {
    for (int i = 1; i < 4; ++i) {
        matrix[0][i] = -matrix[0][i];
        matrix[i][0] = -matrix[i][0];
    }
    return matrix;
}

// With 3 numbers expected, w is not set here and must not be relied on. NaN fails the range check
// as well.
Vector4 ToVector(std::span<const double> numbers, std::size_t expected) {
    Require(numbers.size() == expected, "a node's pose is malformed");
    Vector4 vector;
    for (std::size_t i = 0; i < expected; ++i) {
        Require(std::abs(numbers[i]) < 1e12, "a node's pose is out of range");
        vector[int(i)] = float(numbers[i]);
    }
    return vector;
}

// Separate translation, scale and rotation are applied after a matrix and replace its parts. Parts
// the node does not state are left as the new object has them.
void SetPose(Transform& transform, const tinygltf::Node& node) {
    if (!node.matrix.empty()) {
        Require(node.matrix.size() == 16, "a node's pose is malformed");
        Matrix4 matrix;
        for (int column = 0; column < 4; ++column) matrix[column] = ToVector({&node.matrix[column * 4], 4}, 4);
        matrix = MirroredMatrix(matrix);
        transform.SetLocalPosition(matrix[3]);
        transform.SetLocalRotation(RotationOf(matrix));
        transform.SetLocalScale(ScaleOf(matrix));
    }
    if (!node.translation.empty()) transform.SetLocalPosition(Mirrored(ToVector(node.translation, 3)));
    // Not mirrored: a scale along the axes is the same on both sides.
    if (!node.scale.empty()) transform.SetLocalScale(ToVector(node.scale, 3));
    if (!node.rotation.empty()) {
        const Vector4 q = MirroredRotation(ToVector(node.rotation, 4));
        // The quaternion's constructor takes w first, whereas the file and Vector4 keep it last.
        transform.SetLocalRotation(Quaternion(q.w, q.x, q.y, q.z));
    }
}

// Empty input gives empty output, which is how an attribute the mesh lacks stays absent.
template <class Convert>
auto Converted(const std::vector<Vector4>& vectors, Convert convert) {
    std::vector<std::invoke_result_t<Convert, Vector4>> result(vectors.size());
    std::ranges::transform(vectors, result.begin(), convert);
    return result;
}

class Importer {
public:
    explicit Importer(std::string_view glb) : _document(glb) {}

    GltfModel Import(const std::string& rootName) {
        Require(_document->nodes.size() <= MostNodes, "it has too many nodes");
        _objects.resize(_document->nodes.size());
        // Without a default scene the index is -1, and the first scene is taken.
        const std::vector<int>& roots = At(_document->scenes, std::max(_document->defaultScene, 0)).nodes;

        GltfModel model{.root = Prototype(SceneObject::CreatePrototype(rootName))};
        _root = model.root.Get();
        // A lone root node becomes the root object itself, which keeps `rootName` rather than the
        // node's name. With several, each becomes a child of an otherwise plain root.
        if (roots.size() == 1) {
            BuildNode(roots.front(), _root, 0);
        } else {
            BuildChildren(roots, *_root, 0);
        }
        // Only now are all the bones there.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            // Nodes that the chosen scene does not reach have no object and are passed over.
            if (_objects[i] && _document->nodes[i].mesh >= 0) AddRenderer(*_objects[i], _document->nodes[i]);
        }
        for (const tinygltf::Animation& animation : _document->animations) {
            model.animations.push_back(ReadAnimation(animation));
        }
        return model;
    }

private:
    template <class T>
    static const T& At(const std::vector<T>& list, int index) {
        return GltfDocument::At(list, index);
    }

    // Works only once the tree is built. A joint or an animation target outside the chosen scene
    // fails here.
    Transform& TransformOf(int node) const {
        Require(bool(At(_objects, node)), "a node is outside the scene");
        return _objects[node]->GetTransform();
    }

    void BuildNode(int index, Ref<SceneObject> object, int depth) {
        const tinygltf::Node& node = At(_document->nodes, index);
        // A node that already has an object was reached twice, through two parents or a cycle.
        Require(!_objects[index] && depth <= DeepestNode, "the nodes are not a tree");
        _objects[index] = object;
        SetPose(object->GetTransform(), node);
        if (!node.extras_json_string.empty()) object->AddComponent<NodeExtras>(node.extras_json_string);
        BuildChildren(node.children, *object, depth);
    }

    void BuildChildren(const std::vector<int>& children, SceneObject& parent, int depth) {
        for (const int child : children) {
            BuildNode(child, SceneObject::Create(At(_document->nodes, child).name, parent.GetTransform()), depth + 1);
        }
    }

    /// Each node gets a mesh of its own, because owners reshape theirs in place.
    void AddRenderer(SceneObject& object, const tinygltf::Node& node) {
        // Shape, bind poses and weights are read in this order: the weights are checked against
        // the number of bind poses.
        const tinygltf::Mesh& source = At(_document->meshes, node.mesh);
        const auto mesh = std::make_shared<Mesh>(source.name.empty() ? object.name : source.name);
        ReadShape(source, *mesh);
        if (node.skin < 0) {
            object.AddComponent<MeshFilter>(mesh);
            object.AddComponent<MeshRenderer>();
            return;
        }

        const tinygltf::Skin& skin = At(_document->skins, node.skin);
        Require(!skin.joints.empty(), "a skin has no joints");
        // Counted at each use and before the resize, since nodes may share a skin but each mesh
        // holds its own bind poses.
        _document.Spend(skin.joints.size() * 16);
        mesh->bindPoses.resize(skin.joints.size());
        if (skin.inverseBindMatrices >= 0) {
            const std::vector<Matrix4> poses = _document.ReadMatrices(skin.inverseBindMatrices);
            // More matrices than joints are accepted, and the surplus is ignored.
            Require(poses.size() >= skin.joints.size(), "a skin lacks bind poses");
            std::transform(poses.begin(), poses.begin() + std::ssize(skin.joints), mesh->bindPoses.begin(),
                           MirroredMatrix);
        }
        ReadWeights(source, *mesh);

        const auto renderer = object.AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = mesh;
        // Kept in the order of the skin's joints, because the bone numbers in the weights index
        // this list and the bind poses alike.
        for (const int joint : skin.joints) renderer->bones.emplace_back(TransformOf(joint));
        renderer->rootBone = TransformOf(skin.skeleton >= 0 ? skin.skeleton : skin.joints.front());
    }

    /// One attribute of all primitives, end to end; empty when any of them lacks it.
    std::vector<Vector4> ReadAttribute(const tinygltf::Mesh& source, const std::string& name, int fewest, int most) {
        std::vector<Vector4> all;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            const auto attribute = primitive.attributes.find(name);
            // One primitive without the attribute drops it for the whole mesh, as a partly filled
            // list would no longer line up with the vertices.
            if (attribute == primitive.attributes.end()) return {};
            const std::vector<Vector4> values = _document.ReadVectors(attribute->second, fewest, most);
            Require(values.size() == VertexCount(primitive), "the attributes of a mesh differ in length");
            all.insert(all.end(), values.begin(), values.end());
        }
        return all;
    }

    // Needs a primitive that has positions. ReadShape makes sure of that before it calls this.
    std::size_t VertexCount(const tinygltf::Primitive& primitive) const {
        return At(_document->accessors, primitive.attributes.at("POSITION")).count;
    }

    void ReadShape(const tinygltf::Mesh& source, Mesh& mesh) {
        mesh.SetPositions(Converted(ReadAttribute(source, "POSITION", 3, 3), Mirrored));
        // Also catches a mesh without primitives, or with one that has no positions, before the
        // loop below counts their vertices.
        Require(mesh.VertexCount() > 0, "a mesh has no positions");

        // The primitives share one vertex list, so each one's indices are shifted past the
        // vertices before it. After a primitive of 4 vertices, index 2 of the next becomes 6.
        std::uint32_t firstVertex = 0;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            mesh.AddSubMesh(ReadTriangles(primitive, firstVertex));
            firstVertex += std::uint32_t(VertexCount(primitive));
        }

        mesh.SetNormals(Converted(ReadAttribute(source, "NORMAL", 3, 3), Mirrored));
        // Comes after the submeshes, whose triangles the normals are worked out from. If one
        // primitive lacks normals, those of the others are replaced too.
        if (mesh.Normals().empty()) mesh.RecalculateNormals();
        mesh.SetColors(Converted(ReadAttribute(source, "COLOR_0", 3, 4),
                                 [](const Vector4& c) { return Color32::From({c.x, c.y, c.z, c.w}); }));
        for (int channel = 0; channel < Mesh::UvChannels; ++channel) {
            // Turns the vertical axis of the texture over: a v of 0.25 becomes 0.75.
            mesh.SetUvs(channel, Converted(ReadAttribute(source, "TEXCOORD_" + std::to_string(channel), 2, 2),
                                           [](const Vector4& uv) { return Vector2(uv.x, 1 - uv.y); }));
        }
    }

    Mesh::Indices ReadTriangles(const tinygltf::Primitive& primitive, std::uint32_t firstVertex) {
        const std::size_t vertices = VertexCount(primitive);
        Mesh::Indices indices;
        if (primitive.indices < 0) {
            // Without an index list, each three vertices in a row form a triangle.
            for (std::uint32_t i = 0; i < vertices; ++i) indices.push_back(firstVertex + i);
        } else {
            for (const float index : _document.ReadScalars(primitive.indices)) {
                Require(index >= 0 && index < float(vertices), "an index is out of range");
                indices.push_back(firstVertex + std::uint32_t(index));
            }
        }
        // The swap below reads three indices at a time and relies on a count that divides by 3. It
        // turns 0, 1, 2 into 0, 2, 1.
        Require(primitive.mode == TINYGLTF_MODE_TRIANGLES && indices.size() % 3 == 0, "a mesh is not of triangles");
        // The mirror has turned every face inside out.
        for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        return indices;
    }

    // Needs the mesh's bind poses to have their final size. Both lists have one item for each
    // vertex, as ReadAttribute checks, so one index serves both.
    void ReadWeights(const tinygltf::Mesh& source, Mesh& mesh) {
        const std::vector<Vector4> joints = ReadAttribute(source, "JOINTS_0", 4, 4);
        const std::vector<Vector4> shares = ReadAttribute(source, "WEIGHTS_0", 4, 4);
        Require(!joints.empty() && !shares.empty(), "a skinned mesh has no weights");

        std::vector<BoneWeight> weights(joints.size());
        for (std::size_t vertex = 0; vertex < weights.size(); ++vertex) {
            const float total = glm::dot(shares[vertex], Vector4(1));
            for (int i = 0; i < 4; ++i) {
                // Joint numbers are checked even where their weight is 0. A positive total is
                // needed for the division below.
                Require(joints[vertex][i] >= 0 && joints[vertex][i] < float(mesh.bindPoses.size()) &&
                            shares[vertex][i] >= 0 && total > 0,
                        "a bone weight is out of range");
                weights[vertex].bones[i] = int(joints[vertex][i]);
                // Scaled so that the four add up to 1: 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0.
                weights[vertex].weights[i] = shares[vertex][i] / total;
            }
        }
        mesh.SetBoneWeights(std::move(weights));
    }

    AnimationData ReadAnimation(const tinygltf::Animation& source) {
        AnimationData animation{.name = source.name, .extras = source.extras_json_string};
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            // Morph target weights are skipped rather than refused, so the animation's other
            // channels still load.
            if (channel.target_path == "weights") continue;
            animation.channels.push_back(ReadChannel(channel, At(source.samplers, channel.sampler)));
            // Times ascend, so the last is the latest. Channels that end at 1.5 and 2 give a
            // length of 2.
            animation.length = std::max(animation.length, animation.channels.back().times.back());
        }
        return animation;
    }

    AnimationChannel ReadChannel(const tinygltf::AnimationChannel& source, const tinygltf::AnimationSampler& sampler) {
        AnimationChannel channel{.stepped = sampler.interpolation == "STEP",
                                 .times = _document.ReadScalars(sampler.input)};
        const std::string path = TransformOf(source.target_node).Owner().Path();
        _document.Spend(path.size());
        // Cuts off the root's name and the separator, leaving a path relative to the root. For the
        // root itself the path is shorter than that cut, and the minimum makes the result empty
        // instead of letting substr throw.
        channel.path = path.substr(std::min(path.size(), _root->name.size() + 1));

        if (source.target_path == "rotation") {
            channel.property = AnimationChannel::Property::Rotation;
            channel.values = Converted(_document.ReadVectors(sampler.output, 4, 4), MirroredRotation);
        } else if (source.target_path == "translation") {
            // Mirrored in place, as the values stay four-component vectors. The property keeps its
            // default.
            channel.values = _document.ReadVectors(sampler.output, 3, 3);
            for (Vector4& position : channel.values) position.x = -position.x;
        } else {
            Require(source.target_path == "scale", "an animation drives an unknown property");
            channel.property = AnimationChannel::Property::Scale;
            channel.values = _document.ReadVectors(sampler.output, 3, 3);
        }
        // Cubic spline samplers store three values for each time, so they fail here. Equal
        // neighbouring times pass.
        Require(channel.values.size() == channel.times.size() && std::ranges::is_sorted(channel.times),
                "an animation needs one value for each of its ascending times");
        return channel;
    }

    GltfDocument _document;
    std::vector<Ref<SceneObject>> _objects;  ///< By node.
    Ref<SceneObject> _root;
};

}  // namespace

GltfModel GltfModel::Load(std::string_view glb, const std::string& rootName) { return Importer(glb).Import(rootName); }

// Null when there is no such resource, while a damaged one fails in Load. The root is named after
// the last part of the path: "props/door" gives "door", and without a slash rfind's npos + 1 wraps
// to 0, which takes the whole path.
std::shared_ptr<GltfModel> GltfModel::LoadResource(std::string_view path) {
    const auto glb = Resources::Read(path, {".glb"});
    if (!glb) return nullptr;
    return std::make_shared<GltfModel>(Load(*glb, std::string(path.substr(path.rfind('/') + 1))));
}

}  // namespace Kiro
