#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/live_count.h"
#include "engine/graphics/gpu/object.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace Kiro {

/// Up to four bones that move a vertex. The weights add up to one.
struct BoneWeight {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};

    bool operator==(const BoneWeight&) const = default;
};

/// Triangles in memory; the GPU gets its copy when they are first drawn, and again after a change.
///
/// A front face winds clockwise, which makes cross(b - a, c - a) its normal. The arrays may be set in any order: one
/// whose length differs from that of the positions counts as absent, and a mesh with an index past its last vertex is
/// not drawn.
class Mesh {
public:
    static constexpr int UvChannels = 4;
    using Indices = std::vector<std::uint32_t>;

    struct Placed {
        const Mesh* mesh;
        Matrix4 matrix;
    };

    std::string name;
    /// For each bone, from the mesh's space to the bone's space in the rest pose.
    std::vector<Matrix4> bindPoses;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    /// All sources as one sub-mesh, with their matrices applied. Leaves out bone weights.
    static std::shared_ptr<Mesh> Combine(std::span<const Placed> sources);

    int VertexCount() const { return int(_positions.size()); }
    const std::vector<Vector3>& Positions() const { return _positions; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Color32>& Colors() const { return _colors; }
    const std::vector<Vector2>& Uvs(int channel = 0) const { return _uvs.at(channel); }
    const std::vector<BoneWeight>& BoneWeights() const { return _boneWeights; }

    /// Also recomputes the bounds.
    void SetPositions(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color32> colors);
    void SetUvs(int channel, std::vector<Vector2> uvs);
    void SetBoneWeights(std::vector<BoneWeight> weights);

    /// The indices of all sub-meshes, one after the other.
    const Indices& Triangles() const { return _indices; }
    int SubMeshCount() const { return int(_subMeshEnds.size()); }
    std::span<const std::uint32_t> SubMesh(int index) const;
    /// Leaves one sub-mesh.
    void SetTriangles(Indices indices);
    void AddSubMesh(std::span<const std::uint32_t> indices);

    const Bounds& GetBounds() const { return _bounds; }
    /// Holds until the positions are set again.
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds();
    /// Averages the faces around each vertex by their area.
    void RecalculateNormals();
    /// Drops all but the name.
    void Clear();

    /// No index reaches past the last vertex.
    bool IsDrawable() const { return !_indices.empty() && _highestIndex < _positions.size(); }
    /// Differs after any change to positions, normals or bone weights.
    std::uint64_t ShapeVersion() const { return _shapeVersion; }

private:
    friend class Gpu::Device;

    enum Stream { PositionStream, NormalStream, ColorStream, FirstUvStream, IndexStream = FirstUvStream + UvChannels };

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Color32> _colors;
    std::array<std::vector<Vector2>, UvChannels> _uvs;
    std::vector<BoneWeight> _boneWeights;
    Indices _indices;
    std::vector<std::size_t> _subMeshEnds;
    std::uint32_t _highestIndex = 0;
    std::uint64_t _shapeVersion = 0;
    Bounds _bounds;
    mutable std::array<Gpu::Mirror, IndexStream + 1> _streams;
    [[no_unique_address]] LiveCounted<LiveKind::Mesh> _counted;
};

/// The smallest box around the points; the empty box at the origin for none.
Bounds BoundsOf(std::span<const Vector3> points);
/// One area-weighted normal for each position. Triangles that reach past the positions are passed over.
std::vector<Vector3> SmoothNormals(std::span<const Vector3> positions, std::span<const std::uint32_t> triangles);

}  // namespace Kiro
