#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/ui/rect_transform.h"

namespace Kiro {

class CanvasMesh;

enum class CanvasMode {
    Overlay,  ///< Fills the screen, over all cameras, by `sortingOrder`. Its world units are pixels.
    World     ///< Stands in the scene, seen from -z. Cameras draw it by the layer of its object.
};

/// Draws the graphics below it, parents first and siblings in order, and lets the pointer hit them. A canvas below
/// another is drawn on its own, in the place that its rectangle has there. Its object needs a RectTransform.
class Canvas final : public Renderer {
public:
    /// The camera through which the pointer meets a world canvas; the main camera when empty.
    Ref<Camera> worldCamera;
    /// When off, the pointer passes through the whole canvas.
    bool takesInput = true;

    explicit Canvas(CanvasMode mode = CanvasMode::Overlay);
    Canvas(const Canvas& original);
    ~Canvas() override;

    CanvasMode Mode() const { return _mode; }

    /// Fits the overlays to the screen and settles all layouts. The engine does so in every frame, before drawing.
    static void UpdateAll();
    /// For the engine's loop only.
    static void DrawOverlays();

    /// The enabled ones, from back to front.
    static std::vector<Ref<Canvas>> Overlays();

    /// `worldCamera`, or what stands in for it.
    Ref<Camera> EventCamera() const;
    /// Where a point of this canvas's world shows on the screen; nothing when it is behind the camera.
    std::optional<Vector2> ToScreen(const Vector3& world) const;
    /// How often the mesh has been built. It stands still while the picture does.
    int RebuildCount() const;

    std::shared_ptr<Mesh> SharedMesh() const override;
    Geometry CurrentGeometry() const override;
    void OnWillRender(const Camera& camera) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FitToScreen();
    void Repaint(float pixelsPerWorldUnit);

    CanvasMode _mode;
    std::unique_ptr<CanvasMesh> _mesh;
    mutable Ref<Camera> _mainCamera;
};

/// Scales the overlay canvas on its object, so that a layout made for one size suits every screen.
class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution{540, 960};
    /// 0 follows the screen's width, 1 its height. Without a value, the canvas is never smaller than the reference in
    /// either direction.
    std::optional<float> matchWidthOrHeight;

    /// Pixels to a unit of the canvas.
    float ScaleFactor() const;
};

/// Fades and switches off everything below it, canvases included. Nested groups multiply.
class CanvasGroup final : public Component {
public:
    float alpha = 1;            ///< At 0, what lies below costs nothing to draw.
    bool interactable = true;   ///< When off, controls are hit but do not react.
    bool blocksPointer = true;  ///< When off, the pointer passes through.

    /// The joint effect of the enabled groups on an object and above it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksPointer = true;

        void Include(const CanvasGroup& group);
    };
    static Effect EffectOn(const Transform& transform);
};

/// Cuts the graphics on and below its object to its rectangle, for the eye and for the pointer. An item of a list or
/// a grid that lies well outside is skipped with all that is below it.
class RectMask final : public Component {};

}  // namespace Kiro
