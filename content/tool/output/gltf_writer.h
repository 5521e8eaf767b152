#pragma once

#include <memory>
#include <span>

#include <nlohmann/json_fwd.hpp>

#include "content/tool/library/part.h"
#include "engine/io/files.h"

namespace Content {

/// Builds a binary glTF file. Node 0 is the root.
class GltfWriter {
public:
    static constexpr int Root = 0;

    struct Skin {
        int index = 0;
        /// For a point of a mesh; its bones count through the joints of the skin.
        std::function<Influence(const Vector3&)> influenceAt;
    };

    struct Track {
        int node = 0;
        std::vector<Vector3> translations;
        std::vector<Quaternion> rotations;
    };

    explicit GltfWriter(const std::string& rootName);
    ~GltfWriter();

    int AddNode(int parent, const std::string& name, const Pose& local = {});
    void SetExtras(int node, const nlohmann::json& extras);
    void SetMesh(int node, const Surface& surface, const Skin* skin = nullptr);
    /// Joints that rest unturned at those places, as seen from the meshes.
    int AddSkin(std::span<const int> joints, std::span<const Vector3> places);
    /// Every track has one of its two lists, with a value for each frame.
    void AddAnimation(const std::string& name, int framesPerSecond, const std::vector<Track>& tracks);

    /// Adds the part's meshes and placeholders below `parent`, moved by `offset`.
    void AddPart(int parent, const Part& part, const Vector3& offset = {}, const Skin* skin = nullptr);

    Bytes Finish();

private:
    template <class Element>
    int AddAccessor(const std::vector<Element>& values, int componentType, const char* type, int target = 0);

    std::unique_ptr<nlohmann::json> _document;
    Bytes _buffer;
};

}  // namespace Content
