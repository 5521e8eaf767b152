#pragma once

#include <optional>

#include "engine/graphics/material.h"
#include "engine/ui/rect_transform.h"

namespace Kiro {

class Painter;

/// Something that a canvas draws in the rectangle of its object. Set the fields freely: the canvas notices.
class Graphic : public Component {
public:
    Color color = Color::White;
    /// The pointer stops at this graphic, however clear it is.
    bool blocksPointer = true;
    /// Null is the interface's own. Another one gets the picture as "_MainTex" and the colour as vertex colour.
    std::shared_ptr<Material> material;

    RectTransform& GetRectTransform() const { return RectTransform::Of(*this); }
    /// `material`, or the shared one of the interface, whose "_ZTest" is the depth test on a world canvas.
    std::shared_ptr<Material> MaterialForRendering() const { return material ? material : StandardMaterial(); }
    static std::shared_ptr<Material> StandardMaterial();

    virtual void Paint(Painter& painter, const Rect& rect) const = 0;
};

/// The outline of an image. It is worked out for every pixel, so it is sharp at any size.
struct Shape {
    static constexpr float Round = 1e6f;

    float cornerRadius = 0;  ///< Round makes a circle or a pill.
    float outline = 0;       ///< Above 0, only a band of this width inside the edge is drawn.
    float softness = 0;      ///< The edge fades over this distance to either side: a shadow or a glow.

    bool operator==(const Shape&) const = default;
};

/// Multiplies an image's colour by a blend from one side to the other.
struct Gradient {
    Color from = Color::White;
    Color to = Color::White;
    Vector2 direction{0, -1};  ///< Downwards.
};

/// How `fillAmount` uncovers an image: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

/// A coloured shape, with or without a sprite on it. A sprite with a border is sliced; at 100 pixels per unit, a pixel
/// of its border is one unit wide.
class UiImage : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;  ///< Shown in place of `sprite`.
    bool preserveAspect = false;
    Shape shape;
    std::optional<Gradient> gradient;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;

    void Paint(Painter& painter, const Rect& rect) const override;
};

/// A texture or a render target, stretched over the rectangle. Without one it is plain colour.
class RawImage : public Graphic {
public:
    std::shared_ptr<TextureSource> texture;
    Rect uvRect{0, 0, 1, 1};
    Shape shape;

    void Paint(Painter& painter, const Rect& rect) const override;

protected:
    /// A picture that no screen shows any more need not wait on the GPU for its couple of seconds.
    void OnDisable() override;
};

}  // namespace Kiro
