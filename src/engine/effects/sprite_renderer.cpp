/*
 * Builds a sprite's quad when the mesh is asked for, keeps it until the sprite or the colour
 * changes, and sets the sprite's texture just before drawing.
 */
#include "engine/effects/sprite_renderer.h"

namespace Kiro {

Rect AreaOf(const Sprite& sprite) {
    // 200 by 100 pixels at 100 per unit, with the pivot at (0.5, 0), reach from (-1, 0) to (1, 1).
    const Vector2 size = sprite.rect.Size() / sprite.pixelsPerUnit;
    return Rect::FromMinMax(-size * sprite.pivot, size * (1.0f - sprite.pivot));
}

std::shared_ptr<Mesh> SpriteRenderer::SharedMesh() const {
    if (!sprite) return nullptr;
    // Compares the pointer, not the contents: a sprite that is edited in place keeps its old quad.
    if (sprite == _meshSprite && color == _meshColor) return _mesh;
    _meshSprite = sprite;
    _meshColor = color;

    const Rect area = AreaOf(*sprite), uv = sprite->UvRect();
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        positions.emplace_back(area.Min() + area.Size() * corner, 0);
        uvs.push_back(uv.Min() + uv.Size() * corner);
    }
    _mesh = std::make_shared<Mesh>("Sprite");
    _mesh->SetPositions(std::move(positions));
    _mesh->SetUvs(0, std::move(uvs));
    _mesh->SetColors(std::vector(4, Color32::From(color)));
    _mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return _mesh;
}

void SpriteRenderer::OnWillRender(const Camera&) {
    if (!sprite) return;
    if (!SharedMaterial()) SetSharedMaterial(Material::Create("Unlit/Transparent"));
    OwnMaterial()->SetMainTexture(sprite->texture);
}

}  // namespace Kiro
