/*
 * Builds each shape as positions, normals, uvs and triangle indices and hands them to a new Mesh.
 * The cube is assembled from six placed copies of the quad, so the quad's winding and normal
 * decide which way every face of the cube looks.
 */
#include "engine/graphics/primitives.h"

#include <algorithm>
#include <cmath>

namespace Kiro::Primitives {

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetPositions({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetNormals(std::vector(4, -Axis::Forward));
    mesh->SetUvs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Mesh> Cube() {
    // The faces hold a raw pointer to this quad, so it has to live until Combine has read it.
    const auto quad = Quad();
    std::vector<Mesh::Placed> faces;
    for (const Vector3& turn : {Vector3(0, 0, 0), {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {270, 0, 0}}) {
        const Quaternion rotation = FromEuler(turn);
        // The quad is pushed half a unit towards -z and then turned, so each face looks outwards
        // and keeps its own four corners and flat normal.
        faces.push_back({quad.get(), Trs(rotation * Vector3(0, 0, -0.5f), rotation)});
    }
    auto mesh = Mesh::Combine(faces);
    mesh->name = "Cube";
    return mesh;
}

std::shared_ptr<Mesh> Sphere(int segments) {
    const auto columns = std::uint32_t(std::max(segments, 4)), rows = columns / 2;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    Mesh::Indices indices;
    for (std::uint32_t row = 0; row <= rows; ++row) {
        // The last column repeats the positions of the first with u = 1 instead of 0, or the
        // texture would run backwards across the seam.
        for (std::uint32_t column = 0; column <= columns; ++column) {
            const Vector2 uv(float(column) / float(columns), float(row) / float(rows));
            const float around = 2 * Pi * uv.x, ring = std::sin(Pi * uv.y);
            normals.emplace_back(-ring * std::sin(around), -std::cos(Pi * uv.y), ring * std::cos(around));
            positions.push_back(normals.back() * 0.5f);
            uvs.push_back(uv);
            if (row == rows || column == columns) continue;
            // With 4 columns a row holds 5 vertices: row 1, column 2 gives here = 7 and above =
            // 12, hence triangles 7, 12, 13 and 7, 13, 8.
            const std::uint32_t here = row * (columns + 1) + column, above = here + columns + 1;
            indices.insert(indices.end(), {here, above, above + 1, here, above + 1, here + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>("Sphere");
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(0, std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

}  // namespace Kiro::Primitives
