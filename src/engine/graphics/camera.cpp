/*
 * Converts points between the world, the viewport and the screen, and draws a camera's view into
 * its target. The conversions and the projection share HalfHeightAt, Aspect and the lens shift, so
 * a change to one has to be made in the others, or points no longer match the picture. Render and
 * RenderWithShader both go through Draw, which settles the buffers, clears, lays down the backdrop
 * and submits the draw list; only Render runs the image hooks afterwards.
 */
#include "engine/graphics/camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/console.h"
#include "engine/graphics/backdrop.h"
#include "engine/graphics/gpu/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro {

namespace {

/// Half the height that the camera sees at this distance.
float HalfHeightAt(const CameraSettings& camera, float distance) {
    // At 60 degrees and a distance of 10 this is about 5.77. Behind a perspective camera it is
    // negative, while an orthographic one ignores the distance.
    return camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView * DegToRad / 2);
}

}  // namespace

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : FindComponents<Camera>()) {
        if (camera->Owner().tag == "MainCamera") return camera;
    }
    return {};
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTarget> target) {
    _target = std::move(target);
    _buffers.reset();
}

void Camera::CopyFrom(const Camera& other) {
    // Assigns the settings alone, so the component stays on its own object. The next line also
    // drops any buffers set on this camera; those of `other` are not taken over.
    CameraSettings::operator=(other);
    SetTargetTexture(other._target);
    GetTransform().SetPosition(other.GetTransform().Position());
    GetTransform().SetRotation(other.GetTransform().Rotation());
    Owner().layer = other.Owner().layer;
}

Vector2 Camera::TargetSize() const {
    return _target ? Vector2Int(_target->Width(), _target->Height()) : Graphics::ScreenSize();
}

Rect Camera::GetPixelRect() const {
    const Vector2 size = TargetSize();
    // Cut before scaling: a `rect` from 0.5 to 1.5 across a target of 800 pixels gives 400 to 800.
    const Rect visible = rect.Intersection(Graphics::WholeArea);
    return Rect::FromMinMax(visible.Min() * size, visible.Max() * size);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const Vector2 size = TargetSize();
    rect = Rect::FromMinMax(pixels.Min() / size, pixels.Max() / size);
}

int Camera::PixelWidth() const { return int(std::lround(GetPixelRect().width)); }

int Camera::PixelHeight() const { return int(std::lround(GetPixelRect().height)); }

float Camera::Aspect() const {
    const Rect pixels = GetPixelRect();
    // An empty area counts as square, which avoids a division by zero.
    return aspectOverride.value_or(pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    // The camera looks along its object's +z and view space along -z, hence the flip: a point 5
    // units ahead gets a z of -5. The object's scale is left out, so it does not distort the view.
    return Inverse(Trs(GetTransform().Position(), GetTransform().Rotation(), {1, 1, -1}));
}

Matrix4 Camera::ProjectionMatrix() const {
    const float top = HalfHeightAt(*this, nearClipPlane), right = top * Aspect();
    // The shift slides the window without resizing it: 0.5 across gives -2 * `right` to 0, which
    // puts the camera's axis at the right edge. WorldToViewportPoint agrees, with its axis at 0.5
    // + 0.5 = 1.
    const Vector2 half(right, top), low = half * (-1.0f - 2.0f * lensShift), high = low + 2.0f * half;
    return orthographic ? glm::orthoRH_NO(low.x, high.x, low.y, high.y, nearClipPlane, farClipPlane)
                        : glm::frustumRH_NO(low.x, high.x, low.y, high.y, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = Inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
    const float halfHeight = HalfHeightAt(*this, local.z);
    const Vector2 axis = 0.5f + lensShift;
    // A point level with a perspective camera has no projection, so it gets the axis instead of a
    // division by zero. Points behind come out mirrored; callers can tell by the negative z.
    if (halfHeight == 0) return {axis, local.z};
    return {axis.x + local.x / (2 * halfHeight * Aspect()), axis.y + local.y / (2 * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float height = 2 * HalfHeightAt(*this, viewport.z);
    const Vector2 offAxis = Vector2(viewport) - 0.5f - lensShift;
    const Vector3 local(offAxis.x * height * Aspect(), offAxis.y * height, viewport.z);
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = GetPixelRect();
    // The lower bound of one pixel keeps an empty rectangle from dividing by zero.
    return {(Vector2(screen) - pixels.Min()) / glm::max(pixels.Size(), Vector2(1)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = GetPixelRect();
    return {pixels.Min() + Vector2(viewport) * pixels.Size(), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
    // Two points one unit apart in depth give the direction for both projections: spreading out in
    // perspective, parallel when orthographic.
    return {origin, Normalized(ViewportToWorldPoint({viewport, nearClipPlane + 1}) - origin)};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return ViewportPointToRay(ScreenToViewportPoint({screen, 0})); }

void Camera::Render() {
    const auto hooks = Owner().GetComponents<ImageHook>();
    Draw(nullptr, {});
    if (hooks.empty()) return;

    const auto picture = _target ? _target : Graphics::ScreenTarget();
    const Graphics::ScreenRedirect redirect(picture);
    for (const Ref<ImageHook>& hook : hooks) {
        // Tested just before each call, because an earlier hook may have disabled or destroyed
        // this one.
        const auto component = hook.As<Component>();
        if (!component || !component->IsActiveAndEnabled()) continue;
        Shielded("OnImage", [&] { hook->OnImage(picture, picture); });
    }
}

void Camera::RenderWithShader(const Shader& replacement, std::string_view tag) { Draw(&replacement, tag); }

void Camera::Draw(const Shader* replacement, std::string_view tag) {
    TargetBuffers buffers = _buffers.value_or(TargetBuffers{_target, _target});
    if (!buffers.color) buffers.color = Graphics::ScreenTarget();
    // Comes after the colour buffer is settled, since depth falls back on it.
    if (!buffers.depth) buffers.depth = buffers.color;

    const PixelRect viewport = Gpu::PixelsOf(rect, *buffers.color);
    if (viewport.IsEmpty()) return;
    const Gpu::DrawList list(*this, viewport, replacement, tag);

    Gpu::Device& device = Gpu::Device::Instance();
    if (clearFlags != ClearFlags::Nothing) {
        device.Clear(buffers, viewport,
                     clearFlags == ClearFlags::SolidColor ? backgroundColor : std::optional<Color>());
    }
    // Goes between the clear, which would wipe it out, and the scene, which has to cover it.
    // Replacement passes go without it.
    if (const auto backdrop = Owner().GetComponent<Backdrop>(); backdrop && !replacement) {
        if (const auto image = backdrop->BackdropImage()) Graphics::Blit(image, buffers.color, rect);
    }
    list.Submit(buffers);
}

void Camera::OnEnable() { ActiveSet<Camera>::Add(this); }

void Camera::OnDisable() { ActiveSet<Camera>::Remove(this); }

}  // namespace Kiro
