#pragma once

#include "engine/graphics/renderer.h"

namespace Kiro {

/// Where a sprite lies about its pivot, in units.
Rect AreaOf(const Sprite& sprite);

/// Draws a sprite in its object's xy plane, at the sprite's pixels per unit. It makes its own material unless it is
/// given one, in a copy of which it sets "_MainTex".
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White;

    std::shared_ptr<Mesh> SharedMesh() const override;
    void OnWillRender(const Camera&) override;

private:
    mutable std::shared_ptr<Mesh> _mesh;
    mutable std::shared_ptr<Sprite> _meshSprite;
    mutable Color _meshColor;
};

/// A window in its object's xy plane. While it is enabled, the particle systems that name it show only in front of or
/// behind the sprite's opaque part. Without a sprite it is the unit square about the origin.
class SpriteMask final : public Component {
public:
    std::shared_ptr<Sprite> sprite;
};

}  // namespace Kiro
