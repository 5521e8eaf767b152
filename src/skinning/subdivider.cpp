/*
 * Splits triangles into four or nine until each edge has enough segments. Subdivide breaks the
 * level into factors of 3 and 2 and runs one pass for each. A pass reads the old triangles from
 * the mesh, collects vertices and indices in a Refinement, and writes them back only at the end.
 * New edge vertices are remembered by the indices of their edge, so neighbouring triangles stay
 * joined.
 */
#include "skinning/subdivider.h"

#include <algorithm>
#include <unordered_map>

namespace PLIX::AvatarBuilding::Subdivider {

namespace {

using Index = std::uint32_t;
using Corners = std::initializer_list<Index>;

/// The arrays of one mesh while a pass adds to them.
class Refinement {
public:
    explicit Refinement(const Mesh& mesh) : _vertices(mesh.Positions()) {
        // An attribute is taken over only if it has one value for each vertex. Otherwise its array
        // stays empty, AppendMean passes over it, and the refined mesh goes without it.
        const auto complete = [&](const auto& values) { return values.size() == _vertices.size(); };
        if (complete(mesh.Normals())) _normals = mesh.Normals();
        if (complete(mesh.Colors()))
            std::ranges::transform(mesh.Colors(), std::back_inserter(_colors), &Color32::ToColor);
        for (int channel = 0; channel < Mesh::UvChannels; ++channel) {
            if (complete(mesh.Uvs(channel))) _uvs[channel] = mesh.Uvs(channel);
        }
    }

    /// A new vertex at the mean of these.
    Index Add(Corners corners) {
        AppendMean(_vertices, corners);
        AppendMean(_normals, corners);
        AppendMean(_colors, corners);
        for (auto& channel : _uvs) AppendMean(channel, corners);
        // The mean of unit vectors is shorter than one: (1, 0, 0) and (0, 1, 0) average to a
        // length of about 0.71.
        if (!_normals.empty()) _normals.back() = Normalized(_normals.back());
        return Index(_vertices.size() - 1);
    }

    // Neighbours with the same winding run along a shared edge in opposite directions. Ordering
    // the indices gives both the same key.
    Index GetNewVertex4(Index a, Index b) { return OnEdge(std::min(a, b), std::max(a, b), {a, b}); }
    /// A third of the way from `near` to `far`.
    Index GetNewVertex9(Index near, Index far) { return OnEdge(near, far, {near, far, near}); }

    void Emit(Corners triangles) { _indices.insert(_indices.end(), triangles); }

    // Moves the arrays out, so the object is spent afterwards. The old bone weights no longer
    // match the vertices and are removed.
    void WriteTo(Mesh& mesh) {
        std::vector<Color32> colors(_colors.size());
        std::ranges::transform(_colors, colors.begin(), Color32::From);
        mesh.SetPositions(std::move(_vertices));
        mesh.SetNormals(std::move(_normals));
        mesh.SetColors(std::move(colors));
        for (int channel = 0; channel < Mesh::UvChannels; ++channel) mesh.SetUvs(channel, std::move(_uvs[channel]));
        mesh.SetBoneWeights({});
        mesh.SetTriangles(std::move(_indices));
    }

private:
    template <class T>
    static void AppendMean(std::vector<T>& values, Corners corners) {
        if (values.empty()) return;
        T sum = values[*corners.begin()];
        for (const Index corner : std::span(corners).subspan(1)) sum = sum + values[corner];
        values.push_back(sum * (1.0f / float(corners.size())));
    }

    Index OnEdge(Index first, Index second, Corners corners) {
        // Both indices fit side by side into 64 bits, so different pairs cannot collide. Midpoints
        // and thirds do not mix either, as each pass has its own map.
        const auto [entry, isNew] = _newVertices.try_emplace(std::uint64_t(first) << 32 | second);
        if (isNew) entry->second = Add(corners);
        return entry->second;
    }

    std::vector<Vector3> _vertices, _normals;
    std::vector<Color> _colors;
    std::array<std::vector<Vector2>, Mesh::UvChannels> _uvs;
    Mesh::Indices _indices;
    std::unordered_map<std::uint64_t, Index> _newVertices;
};

template <class Split>
void Refine(Mesh& mesh, Split split) {
    if (!mesh.IsDrawable()) return;
    Refinement refined(mesh);
    // A reference into the mesh, which stays valid because nothing is written before WriteTo.
    const Mesh::Indices& triangles = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        split(refined, triangles[i], triangles[i + 1], triangles[i + 2]);
    refined.WriteTo(mesh);
}

}  // namespace

void Subdivide(Mesh& mesh, int level) {
    while (level >= 2) {
        for (; level % 3 == 0; level /= 3) Subdivide9(mesh);
        for (; level % 2 == 0; level /= 2) Subdivide4(mesh);
        // What is left here is 1 or at least 5. Rounding up makes it even, so the loop goes on: 7
        // becomes 8 and takes three halving passes, and 5 becomes 6 and takes one pass of each
        // kind. A 1 must stay, or the loop would never end.
        if (level > 3) ++level;
    }
}

void Subdivide4(Mesh& mesh) {
    Refine(mesh, [](Refinement& out, Index i1, Index i2, Index i3) {
        const Index a = out.GetNewVertex4(i1, i2), b = out.GetNewVertex4(i2, i3), c = out.GetNewVertex4(i3, i1);
        // Three corner triangles and the middle one, all wound like the original, so the faces
        // keep their side.
        out.Emit({i1, a, c, i2, b, a, i3, c, b, a, b, c});
    });
}

void Subdivide9(Mesh& mesh) {
    Refine(mesh, [](Refinement& out, Index i1, Index i2, Index i3) {
        const Index a1 = out.GetNewVertex9(i1, i2), a2 = out.GetNewVertex9(i2, i1);
        const Index b1 = out.GetNewVertex9(i2, i3), b2 = out.GetNewVertex9(i3, i2);
        const Index c1 = out.GetNewVertex9(i3, i1), c2 = out.GetNewVertex9(i1, i3);
        // The centre belongs to this triangle alone and needs no entry in the edge map.
        const Index m = out.Add({i1, i2, i3});
        out.Emit({i1, a1, c2, i2, b1, a2, i3, c1, b2});
        // Six triangles fan out from the centre over the ring a1, a2, b1, b2, c1, c2. With the
        // three corners that makes nine.
        out.Emit({m, a1, a2, m, b1, b2, m, c1, c2, m, c2, a1, m, a2, b1, m, b2, c1});
    });
}

}  // namespace PLIX::AvatarBuilding::Subdivider
