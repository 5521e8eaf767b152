/*
 * Turns a canvas's quads into one mesh, with a sub-mesh and a material for each batch of quads
 * that draw together. Update rebuilds when the quads differ from the last ones; UpdateMaterials
 * follows changes inside a material, which that comparison, made by pointer, does not notice. Both
 * go by _batches, so materials match sub-meshes by index and need updating after the mesh.
 */
#include "engine/ui/drawing/canvas_mesh.h"

#include <algorithm>

#include "engine/ui/drawing/canvas_walk.h"

namespace Kiro {

void CanvasMesh::Update(std::vector<Quad> quads) {
    if (quads == _quads) return;
    _quads = std::move(quads);
    _batches.clear();
    ++_rebuilds;
    // The code below takes the front batch, which exists once there is a quad.
    if (_quads.empty()) return _mesh.reset();

    // The shader reads a shape from the channels that a flat picture has no use for.
    std::vector<Vector3> positions, edges;
    std::vector<Color32> colors;
    std::array<std::vector<Vector2>, Mesh::UvChannels> uvs;
    for (const Quad& quad : _quads) {
        AddToBatch(quad, std::uint32_t(positions.size()));
        const auto inTexture = CornersOf(quad.uv), inShape = CornersOf(quad.inShape);
        for (int corner = 0; corner < 4; ++corner) {
            positions.push_back(quad.corners[corner]);
            colors.push_back(quad.colors[corner]);
            edges.emplace_back(quad.shape.cornerRadius, quad.shape.outline, quad.shape.softness);
            uvs[0].push_back(inTexture[corner]);
            uvs[1].push_back(inShape[corner]);
            uvs[2].push_back(quad.halfSize);
            uvs[3].emplace_back(quad.sweep, 0);
        }
    }

    if (!_mesh) _mesh = std::make_shared<Mesh>("Canvas");
    _mesh->SetPositions(std::move(positions));
    _mesh->SetNormals(std::move(edges));
    _mesh->SetColors(std::move(colors));
    for (int channel = 0; channel < Mesh::UvChannels; ++channel) _mesh->SetUvs(channel, std::move(uvs[channel]));
    _mesh->SetTriangles(std::move(_batches.front().indices));
    for (std::size_t i = 1; i < _batches.size(); ++i) _mesh->AddSubMesh(_batches[i].indices);
}

void CanvasMesh::AddToBatch(const Quad& quad, std::uint32_t firstVertex) {
    // A quad joins the earliest draw of its style that does not come before anything that the quad covers.
    const Rect box = BoxAround(quad.corners);
    const auto covered = std::find_if(_batches.rbegin(), _batches.rend(), [&](const Batch& earlier) {
        return std::ranges::any_of(earlier.boxes, [&](const Rect& other) { return other.Overlaps(box); });
    });
    // This is the covered batch itself, which may still be joined since a batch draws its quads in
    // the order they were added. After batches of styles A and B, a quad of style A that overlaps
    // B's starts a third batch; one that does not joins the first.
    const auto first = covered == _batches.rend() ? _batches.begin() : std::prev(covered.base());
    auto batch = std::ranges::find(first, _batches.end(), quad.style, &Batch::style);
    if (batch == _batches.end()) batch = _batches.insert(batch, {quad.style});
    batch->boxes.push_back(box);
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) batch->indices.push_back(firstVertex + corner);
}

void CanvasMesh::UpdateMaterials(std::vector<std::shared_ptr<Material>>& materials) const {
    materials.resize(_batches.size());
    const auto standard = Graphic::StandardMaterial();
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        const QuadStyle& style = _batches[i].style;
        const Material& source = style.material ? *style.material : *standard;
        if (!materials[i]) materials[i] = std::make_shared<Material>(source);

        Material& material = *materials[i];
        material.SetShader(source.GetShader());
        // Texture and keywords are set after the copy, so that it cannot undo them, and on the
        // slot's own material, so that the source keeps its values.
        material.CopyPropertiesFrom(source);
        if (style.texture) material.SetMainTexture(style.texture);
        material.SetKeyword("SHAPED", style.isShaped);
        material.SetKeyword("SWEPT", style.isSwept);
        // Cameras sort by queue, and the batches must keep their order.
        material.SetRenderQueue(RenderQueue::Transparent);
    }
}

}  // namespace Kiro
