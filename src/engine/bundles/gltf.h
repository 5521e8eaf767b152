#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Kiro {

/// A bundle or a model file is damaged, or asks for more than the loader allows.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A picture in a bundle is damaged, or larger than its bundle may hold.
class PictureFault : public ContentError {
public:
    using ContentError::ContentError;
};

/// Owns a prototype scene object, and destroys it when it goes. Instantiate puts a copy into the scene.
class Prototype {
public:
    Prototype() = default;
    explicit Prototype(Ref<SceneObject> root) : _root(root) {}
    Prototype(Prototype&& other) noexcept : _root(std::exchange(other._root, {})) {}
    Prototype& operator=(Prototype other) noexcept {
        std::swap(_root, other._root);
        return *this;
    }
    ~Prototype() {
        if (_root) DestroyNow(_root);
    }

    Ref<SceneObject> Get() const { return _root; }
    /// Leaves the destroying to the caller.
    Ref<SceneObject> Release() { return std::exchange(_root, {}); }
    SceneObject* operator->() const { return &*_root; }
    SceneObject& operator*() const { return *_root; }
    explicit operator bool() const { return bool(_root); }

private:
    Ref<SceneObject> _root;
};

/// The `extras` of a glTF node, for whoever knows what they mean. Only nodes that have any get this component.
class NodeExtras : public Component {
public:
    explicit NodeExtras(std::string text) : json(std::move(text)) {}

    std::string json;
};

/// The keys of one property of one node, in the engine's frame.
struct AnimationChannel {
    enum class Property { Position, Rotation, Scale };

    std::string path;  ///< From the root, as Transform::Find takes it; empty for the root itself.
    Property property = Property::Position;
    bool stepped = false;         ///< Each value holds until the next key; otherwise interpolate linearly.
    std::vector<float> times;     ///< Seconds, ascending, never empty.
    std::vector<Vector4> values;  ///< One for each time: x, y, z, and w for a rotation.
};

struct AnimationData {
    std::string name;
    std::string extras;  ///< JSON, or empty.
    float length = 0;    ///< The time of the last key.
    std::vector<AnimationChannel> channels;
};

/// The contents of a binary glTF file, mirrored in x into the engine's left-handed frame.
///
/// Nodes become objects. A node with a mesh gets a renderer without materials, skinned when the node has a skin, and
/// each primitive is a sub-mesh. Texture coordinates are turned to start at the bottom left. Materials, images,
/// cameras and morph targets are ignored, and nothing outside the file is ever opened.
struct GltfModel {
    Prototype root;  ///< The scene's only root node, or else a new object above all of them.
    std::vector<AnimationData> animations;

    /// Checks every size, count and index. Throws ContentError.
    static GltfModel Load(std::string_view glb, const std::string& rootName);

    /// For Resources::Load: the .glb file at this path, its root named after the last part of the path.
    static std::shared_ptr<GltfModel> LoadResource(std::string_view path);
};

}  // namespace Kiro
