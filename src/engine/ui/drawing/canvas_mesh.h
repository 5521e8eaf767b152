#pragma once

#include <array>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/ui/graphic.h"

namespace Kiro {

/// Quads of one style can share a draw.
struct QuadStyle {
    std::shared_ptr<TextureSource> texture;
    std::shared_ptr<Material> material;
    bool isShaped = false;
    bool isSwept = false;

    bool operator==(const QuadStyle&) const = default;
};

/// Corners go clockwise from the lower left.
struct Quad {
    QuadStyle style;
    std::array<Vector3, 4> corners;  ///< In the world.
    std::array<Color32, 4> colors;
    Rect uv;
    Rect inShape;  ///< From the shape's centre, in the graphic's units.
    Vector2 halfSize;
    Shape shape;
    float sweep = 1;

    bool operator==(const Quad&) const = default;
};

/// The quads of a canvas as one mesh with as few sub-meshes as their order allows.
class CanvasMesh {
public:
    /// Keeps the mesh, and its copy on the GPU, when the quads are those of the last time.
    void Update(std::vector<Quad> quads);
    /// Brings the material of each sub-mesh in line with the one that its graphics have now.
    void UpdateMaterials(std::vector<std::shared_ptr<Material>>& materials) const;

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    std::size_t QuadCount() const { return _quads.size(); }
    int RebuildCount() const { return _rebuilds; }

private:
    struct Batch {
        QuadStyle style;
        std::vector<Rect> boxes;
        Mesh::Indices indices;
    };

    void AddToBatch(const Quad& quad, std::uint32_t firstVertex);

    std::vector<Quad> _quads;
    std::vector<Batch> _batches;
    std::shared_ptr<Mesh> _mesh;
    int _rebuilds = 0;
};

/// The corners of a rectangle, clockwise from the lower left.
inline std::array<Vector2, 4> CornersOf(const Rect& rect) {
    return {rect.Min(), Vector2(rect.x, rect.Max().y), rect.Max(), Vector2(rect.Max().x, rect.y)};
}

}  // namespace Kiro
