/*
 * Holds triangle meshes in memory, combines them, and derives bounds and normals. Setters replace
 * a whole array and mark its stream stale, so that the GPU copy can be renewed; those that alter
 * the shape also take a new version number. Sub-meshes share one index array and are told apart by
 * their end positions. Combine appends source after source, keeping every optional array either
 * empty or as long as the positions so far.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <atomic>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Kiro {

namespace {

/// Unique across meshes, so that a version also tells one mesh from another.
std::uint64_t NextShapeVersion() {
    // Counting starts at 1, which leaves 0 to meshes whose shape was never set. Atomic, so that
    // meshes changed on different threads never share a number.
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

/// Appends one mesh's values to a combined array, which exists only once some source has it.
template <class T>
void AppendAttribute(std::vector<T>& combined, const std::vector<T>& own, std::size_t first, std::size_t count,
                     const T& absent) {
    // With first = 4 and count = 3, a source that has the attribute pads the array to 4 and adds
    // its 3 values. One that lacks it extends an existing array to 7 with `absent`, or leaves an
    // empty one empty.
    if (own.size() == count) {
        combined.resize(first, absent);
        combined.insert(combined.end(), own.begin(), own.end());
    } else if (!combined.empty()) {
        combined.resize(first + count, absent);
    }
}

}  // namespace

Bounds BoundsOf(std::span<const Vector3> points) {
    if (points.empty()) return {};
    Vector3 min = points.front(), max = min;
    for (const Vector3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

std::vector<Vector3> SmoothNormals(std::span<const Vector3> positions, std::span<const std::uint32_t> triangles) {
    std::vector<Vector3> normals(positions.size());
    // Indices left over after the last whole triangle are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (std::max({a, b, c}) >= positions.size()) continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, so legs of 2 and
        // 3 at a right angle weigh 6, and larger faces count for more.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const std::uint32_t corner : {a, b, c}) normals[corner] += face;
    }
    for (Vector3& normal : normals) {
        // A vertex without faces, or whose faces cancel out, has no direction and would divide by
        // zero.
        const float length = glm::length(normal);
        normal = length > 0 ? normal / length : Axis::Up;
    }
    return normals;
}

std::shared_ptr<Mesh> Mesh::Combine(std::span<const Placed> sources) {
    auto result = std::make_shared<Mesh>();
    std::vector<Vector3> positions;
    Indices indices;
    for (const auto& [mesh, matrix] : sources) {
        // Tested before anything is appended, so a skipped source leaves no trace. It also ensures
        // that the indices copied below stay within the source's own vertices.
        if (!mesh || !mesh->IsDrawable()) continue;
        const std::size_t first = positions.size(), count = mesh->_positions.size();
        for (const Vector3& position : mesh->_positions) positions.push_back(MultiplyPoint(matrix, position));

        const glm::mat3 linear(matrix);
        // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by
        // 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        std::vector<Vector3> normals = mesh->_normals;
        for (Vector3& normal : normals) normal = Normalized(normalMatrix * normal);
        AppendAttribute(result->_normals, normals, first, count, Axis::Up);
        AppendAttribute(result->_colors, mesh->_colors, first, count, Color32{255, 255, 255, 255});
        for (int channel = 0; channel < UvChannels; ++channel) {
            AppendAttribute(result->_uvs[channel], mesh->_uvs[channel], first, count, Vector2());
        }

        // A mirroring matrix reverses the winding, which would turn front faces into back faces.
        // Swapping the last two corners, 0 1 2 into 0 2 1, restores it.
        const bool mirrored = glm::determinant(linear) < 0;
        const Indices& own = mesh->_indices;
        for (std::size_t i = 0; i + 2 < own.size(); i += 3) {
            for (const std::uint32_t corner : {own[i], own[i + (mirrored ? 2 : 1)], own[i + (mirrored ? 1 : 2)]}) {
                // Shifted past the vertices of earlier sources: corner 2 after 4 vertices becomes
                // 6.
                indices.push_back(std::uint32_t(first) + corner);
            }
        }
    }
    result->SetPositions(std::move(positions));
    result->SetTriangles(std::move(indices));
    return result;
}

// Recomputing the bounds discards any given through SetBounds, so custom bounds must be set
// afterwards.
void Mesh::SetPositions(std::vector<Vector3> positions) {
    _positions = std::move(positions);
    _streams[PositionStream].stale = true;
    _shapeVersion = NextShapeVersion();
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    _streams[NormalStream].stale = true;
    _shapeVersion = NextShapeVersion();
}

// Colours do not alter the shape, so its version stays.
void Mesh::SetColors(std::vector<Color32> colors) {
    _colors = std::move(colors);
    _streams[ColorStream].stale = true;
}

void Mesh::SetUvs(int channel, std::vector<Vector2> uvs) {
    // Throws for a channel out of range, before the unchecked stream index below is used.
    _uvs.at(channel) = std::move(uvs);
    _streams[FirstUvStream + channel].stale = true;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    _boneWeights = std::move(weights);
    _shapeVersion = NextShapeVersion();
}

std::span<const std::uint32_t> Mesh::SubMesh(int index) const {
    // With ends {6, 15}, sub-mesh 1 covers indices 6 to 14. The checked access comes first and
    // also rejects a negative index, which converts to a huge one.
    const std::size_t end = _subMeshEnds.at(index), begin = index > 0 ? _subMeshEnds[index - 1] : 0;
    return std::span(_indices).subspan(begin, end - begin);
}

void Mesh::SetTriangles(Indices indices) {
    _indices = std::move(indices);
    _subMeshEnds = {_indices.size()};
    // Kept up to date here and in AddSubMesh, so that IsDrawable needs no scan of the indices.
    _highestIndex = _indices.empty() ? 0 : std::ranges::max(_indices);
    _streams[IndexStream].stale = true;
}

void Mesh::AddSubMesh(std::span<const std::uint32_t> indices) {
    const Indices added(indices.begin(), indices.end());  // They may be this mesh's own.
    _indices.insert(_indices.end(), added.begin(), added.end());
    _subMeshEnds.push_back(_indices.size());
    // The maximum of an empty range is undefined. An empty sub-mesh still gets its end above, and
    // so its own number.
    if (!added.empty()) _highestIndex = std::max(_highestIndex, std::ranges::max(added));
    _streams[IndexStream].stale = true;
}

void Mesh::RecalculateBounds() { _bounds = BoundsOf(_positions); }

void Mesh::RecalculateNormals() { SetNormals(SmoothNormals(_positions, _indices)); }

// Bind poses, bone weights and bounds go as well.
void Mesh::Clear() { *this = Mesh(name); }

}  // namespace Kiro
