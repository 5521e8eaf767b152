/*
 * Gives the vertices of a mesh their places in a picture, and can cut away what falls outside it.
 * Positions go through the inverse of `frame`, and x and y there become u and v. Print and the two
 * Paint methods hand the mesh to Rebuild, which opens it into loose triangles, lets a callback
 * change them and joins equal corners again, so neighbours may end up with different coordinates.
 */
#include "content/tool/geometry/projection.h"

#include <cmath>
#include <map>

namespace Content {

namespace {

using Polygon = std::vector<Vertex>;

/// Sends every triangle through `change`, which may edit it, cut it or drop it, and joins equal vertices again.
Surface Rebuild(const Surface& source, const std::function<void(Polygon&, const Triangle&)>& change) {
    Surface result;
    // The key is position, normal and uv, compared exactly. Corners that meet in space but differ
    // in uv stay separate, which keeps seams sharp.
    std::map<std::array<float, 8>, std::uint32_t> indices;
    const auto indexOf = [&](const Vertex& vertex) {
        const auto& [p, n, uv] = vertex;
        const auto [entry, isNew] = indices.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (isNew) entry->second = result.Add(vertex);
        return entry->second;
    };
    for (const auto& triangle : source.triangles) {
        Polygon polygon{source.vertices[triangle[0]], source.vertices[triangle[1]], source.vertices[triangle[2]]};
        change(polygon, triangle);
        // A fan is enough, as cutting a triangle by planes leaves it convex; fewer than three
        // corners give nothing.
        for (std::size_t i = 2; i < polygon.size(); ++i) {
            result.triangles.push_back({indexOf(polygon[0]), indexOf(polygon[i - 1]), indexOf(polygon[i])});
        }
    }
    return result;
}

/// Keeps the piece where `depth` is not negative.
void Clip(Polygon& polygon, const std::function<float(const Vertex&)>& depth) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        const float a = depth(from), b = depth(to);
        if (a >= 0) kept.push_back(from);
        if (a > 0 && b < 0) kept.push_back(Between(from, to, a / (a - b)));
        // Both crossings are measured from the kept end, so a neighbour that runs along the edge
        // the other way gets the same point. Depths of 1 and -3 cut a quarter of the way along.
        if (a < 0 && b > 0) kept.push_back(Between(to, from, b / (b - a)));
    }
    polygon = std::move(kept);
}

bool Faces(const Surface& surface, const Triangle& triangle, const Matrix4& frame) {
    const Vector3 area = surface.AreaVector(triangle);
    // The area cancels out and leaves a limit on the cosine: triangles about a degree from
    // edge-on, or without area, do not face.
    return glm::dot(area, glm::normalize(Vector3(frame[2]))) > 0.02f * glm::length(area);
}

}  // namespace

void Projector::Map(Surface& surface) const {
    const Matrix4 toFrame = Inverse(frame);
    for (auto& vertex : surface.vertices) {
        const Vector3 local = MultiplyPoint(toFrame, vertex.position);
        vertex.uv = {0.5f + local.x, 0.5f - local.y};
    }
}

Surface Projector::Print(Surface target) const {
    Map(target);
    const Matrix4 toFrame = Inverse(frame);
    return Rebuild(target, [&](Polygon& polygon, const Triangle& triangle) {
        if (!Faces(target, triangle, frame)) return polygon.clear();
        Clip(polygon, [&](const Vertex& vertex) { return MultiplyPoint(toFrame, vertex.position).z; });
        for (const int axis : {0, 1}) {
            Clip(polygon, [&](const Vertex& vertex) { return vertex.uv[axis]; });
            Clip(polygon, [&](const Vertex& vertex) { return 1 - vertex.uv[axis]; });
        }
    });
}

void Projector::PaintFront(Surface& surface) const {
    Map(surface);
    // Rebuild fills a separate mesh, so Faces still reads the old vertices here.
    surface = Rebuild(surface, [&](Polygon& polygon, const Triangle& triangle) {
        if (Faces(surface, triangle, frame)) return;
        for (auto& vertex : polygon) vertex.uv = {};
    });
}

void Projector::PaintAround(Surface& surface) const {
    const Matrix4 toFrame = Inverse(frame);
    surface = Rebuild(surface, [&](Polygon& polygon, const Triangle&) {
        const Vector3 middle =
            MultiplyPoint(toFrame, (polygon[0].position + polygon[1].position + polygon[2].position) / 3.0f);
        // Turns run from -0.5 to 0.5, with 0 at +z. For a middle at 0.49 and a corner at -0.48 the
        // rounding below adds 1, so u is 1.02 and not 0.02.
        const float side = std::atan2(middle.x, middle.z) / (2 * Pi);
        for (auto& vertex : polygon) {
            const Vector3 local = MultiplyPoint(toFrame, vertex.position);
            const float turn =
                glm::length(Vector2(local.x, local.z)) < 1e-4f ? side : std::atan2(local.x, local.z) / (2 * Pi);
            // A triangle on the seam keeps all its corners on one side of the picture.
            vertex.uv = {0.5f + turn + std::round(side - turn), 0.5f - local.y};
        }
    });
}

}  // namespace Content
