#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/graphics/render_target.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Kiro {

class Shader;

enum class ClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

/// All that Camera::CopyFrom copies, besides the pose and the layer.
struct CameraSettings {
    bool orthographic = false;
    float fieldOfView = 60;      ///< Vertical, in degrees.
    float orthographicSize = 5;  ///< Half the height of the view.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};  ///< The part of the target that is cleared and drawn.
    std::optional<float> aspectOverride;
    Vector2 lensShift;  ///< Moves the picture by these shares of the view, and leaves the perspective alone.
    float depth = 0;    ///< Lower ones draw first.
    LayerMask cullingMask = Layers::Everything;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::Clear;
};

/// A component that finishes the picture of the camera on its object, each time that camera has drawn.
class ImageHook {
public:
    /// The hook works in place: both arguments are the camera's target, which also stands in for the screen meanwhile.
    virtual void OnImage(const std::shared_ptr<RenderTarget>& source,
                         const std::shared_ptr<RenderTarget>& destination) = 0;

protected:
    ~ImageHook() = default;
};

/// Draws the renderers of its layers: every frame while it is enabled, and whenever it is told to.
/// View space is right-handed, looking down -z. Screen points are pixels from the bottom left, viewport points 0..1
/// within `rect`; the z of both is the distance in front of the camera.
class Camera final : public Component, public CameraSettings {
public:
    /// The first camera on an active object tagged "MainCamera".
    static Ref<Camera> Main();

    /// Null is the screen.
    const std::shared_ptr<RenderTarget>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target);
    /// Draws into these in place of the target, until the next SetTargetTexture. The view keeps the target's shape.
    void SetTargetBuffers(TargetBuffers buffers) { _buffers = std::move(buffers); }

    /// Settings, target, world pose and layer.
    void CopyFrom(const Camera& other);

    /// `rect` in pixels, cut to the target.
    Rect GetPixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// From the near plane into the scene.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    /// Clears, draws, and runs the object's image hooks. Works on a disabled camera too.
    void Render();
    /// Draws every object with `replacement` and its own material's values. With a tag, each object takes the passes
    /// that replace its material's value of that tag, and is left out when there are none.
    void RenderWithShader(const Shader& replacement, std::string_view tag = {});

private:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 TargetSize() const;
    void Draw(const Shader* replacement, std::string_view tag);

    std::shared_ptr<RenderTarget> _target;
    std::optional<TargetBuffers> _buffers;
};

}  // namespace Kiro
