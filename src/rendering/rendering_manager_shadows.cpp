// The manager's part in the ground shadow: its cameras and plane, and when it is drawn and shown.

#include <cmath>

#include "engine/core/clock.h"
#include "engine/graphics/primitives.h"
#include "frame/constants.h"
#include "model/scene/scene_brick.h"
#include "rendering/cameras/rendering_camera.h"
#include "rendering/rendering_manager.h"

namespace PLIX::ZoruvARO {

namespace {

/// A model that is still being changed would make a new shadow in every frame, so the shadow waits this long.
constexpr int MaxShadowDirtyFrames = 15;
/// How far back a one-shot shadow dates the start of its fade, in seconds.
constexpr double OneShotHeadStart = 5;

// Both shadow cameras are made disabled, and PrepareShadows hands them to the pipeline when a map
// is due. With an aspect of 1 the view is square, so SetShadows can fit width and depth with a
// single orthographicSize.
Ref<Camera> MakeShadowCamera(std::string name, Ref<Transform> parent = {}) {
    const auto camera = SceneObject::Create(std::move(name), parent)->AddComponent<Camera>();
    camera->SetEnabled(false);
    camera->orthographic = true;
    camera->aspectOverride = 1;
    return camera;
}

// Goes through the vertices because the bottom of a turned model's bounding box can lie below its
// real lowest point. Without a mesh the box has to do. A mesh with no vertices gives nothing, and
// ComputeShadowPosition then passes over that renderer.
std::optional<float> LowestPoint(const Renderer& renderer) {
    const auto filter = renderer.Owner().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return renderer.WorldBounds().Min().y;
    std::optional<float> lowest;
    for (const Vector3& vertex : filter->sharedMesh->Positions()) {
        const float y = renderer.GetTransform().TransformPoint(vertex).y;
        lowest = std::min(lowest.value_or(y), y);
    }
    return lowest;
}

}  // namespace

// With the default delay of 1 and speed of 0.5, the value is 0 for the first second, 0.5 after two
// and 1 after three. The check in front also covers a missing manager, so the lines below may use
// _instance.
float RenderingManager::GetShadowIntensity() {
    if (!ReadyToRenderShadows()) return 0;
    const auto elapsed = float(Time::Now() - _instance->_shadowStartTime);
    return Clamp01((elapsed - _instance->shadowFadeInDelay) * _instance->shadowFadeInSpeed);
}

void RenderingManager::SetFadeInParams(float delay, float speed) {
    if (!_instance) return;
    _instance->shadowFadeInDelay = delay;
    _instance->shadowFadeInSpeed = speed;
}

void RenderingManager::ToggleShadows() { ToggleShadows(_instance && !_instance->renderShadows); }

void RenderingManager::ToggleShadows(bool enable) {
    if (_instance) _instance->renderShadows = enable;
}

// Each call starts the wait again, so a run of edits keeps putting the shadow off. The value -1
// stays put, because CountDownShadow leaves anything at or below 0 alone.
void RenderingManager::SetShadowDirty(bool perpetual) {
    if (!_instance) return;
    _instance->_shadowDirtyCounter = perpetual ? -1 : MaxShadowDirtyFrames;
    if (_instance->_shadowPlane) _instance->_shadowPlane->SetActive(false);
}

void RenderingManager::SetShadowPlaneHeight(float y) {
    if (_instance) _instance->_shadowPlaneY = y;
}

// The height is 0 and the result null when no active renderer has a lowest point.
Ref<SceneBrick> RenderingManager::ComputeShadowPosition(std::span<const Ref<SceneBrick>> brickList) {
    float& planeY = Instance()._shadowPlaneY;
    planeY = 0;
    Ref<SceneBrick> lowestBrick;
    for (const Ref<SceneBrick>& brick : brickList) {
        if (!brick) continue;
        for (const Ref<Renderer>& renderer : brick->Renderers) {
            const auto y = renderer && renderer->Owner().IsActiveSelf() ? LowestPoint(*renderer) : std::nullopt;
            // The first point found is taken whatever its height, since the starting 0 is no
            // measurement: a model floating at 3 must give 3. On a tie the earlier brick stays.
            if (!y || (lowestBrick && *y >= planeY)) continue;
            planeY = *y;
            lowestBrick = brick;
        }
    }
    return lowestBrick;
}

// The soft camera hangs under the plane and goes with it, so only its reference is cleared. With
// _shadowCamera null, RenderShadows is false until SetShadows or CreateShadowCamera makes a new
// set.
void RenderingManager::DestroyShadowObjects() {
    if (_shadowCamera) Destroy(_shadowCamera->Owner());
    Destroy(_shadowPlane);
    _shadowCamera = _softShadowCamera = nullptr;
    _shadowPlane = nullptr;
}

void RenderingManager::CreateShadowCamera() {
    if (!_instance) return;
    RenderingManager& manager = *_instance;
    manager.DestroyShadowObjects();

    manager._shadowCamera = MakeShadowCamera("ShadowCamera");
    manager._shadowCamera->cullingMask = 0;
    manager._shadowCamera->clearFlags = ClearFlags::Nothing;
    manager._shadowCamera->Owner().SetActive(false);

    const auto material = Material::Create(Constants::SN_SHADOW_BASE2);
    material->name = "ShadowPlaneMaterial";
    const auto plane = manager._shadowPlane = SceneObject::Create("ShadowPlane");
    plane->layer = SHADOW_BASE_LAYER;
    plane->AddComponent<MeshFilter>(Primitives::Quad());
    plane->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    manager._softShadowCamera = MakeShadowCamera("Soft Shadows Camera", plane->GetTransform());
    // Backs away from the plane along its own axis. SetShadows scales that axis by 0.5, so the
    // distance comes to 5 units before any scale of the parent.
    manager._softShadowCamera->GetTransform().SetLocalPosition({0, 0, -10});
    manager._softShadowCamera->cullingMask = SHADOW_BASE_LAYER.Bit();
    manager._softShadowCamera->backgroundColor = Color::White;
}

void RenderingManager::SetShadows(const Bounds& bounds, const Vector3& direction, float newShadowPlaneY) {
    if (!_instance) return;
    RenderingManager& manager = *_instance;
    const Vector3 size = bounds.Size(), ray = Normalized(direction);
    const float diagonal = glm::length(size);
    // Level light would make the division by ray.y below blow up, and an empty box leaves nothing
    // to frame.
    if (std::abs(ray.y) < 1e-4f || diagonal == 0) return manager.DestroyShadowObjects();

    // How far the top of the box casts its shadow to the side.
    const Vector2 shift = Vector2(ray.x, ray.z) * (size.y / ray.y);
    // For a 4 x 2 x 4 box and light along (1, -1, 0), shift is (-2, 0) and extent is max(6, 4) =
    // 6. Light going down makes shift point against its travel, so the plane's centre subtracts
    // half of it: with the box centred on x = 0, the plane runs from -2 to 4.
    const float extent = std::max(size.x + std::abs(shift.x), size.z + std::abs(shift.y));
    if (!manager._shadowCamera || !manager._shadowPlane) CreateShadowCamera();
    const Ref<Transform> parent = manager._bricksRoot ? &manager._bricksRoot->GetTransform() : nullptr;

    Camera& camera = *manager._shadowCamera;
    camera.GetTransform().SetParent(parent);
    camera.GetTransform().SetPosition(bounds.center - ray * diagonal * 1.5f);
    camera.GetTransform().LookAt(bounds.center);
    // Seen along the light, the model is as wide as its diagonal at most.
    camera.orthographicSize = std::max(extent, diagonal) / 2;
    // The camera stands 1.5 diagonals from the centre and the box reaches at most half a diagonal
    // from it, so the model lies between 1 and 2 diagonals deep.
    camera.farClipPlane = diagonal * 3;

    Transform& plane = manager._shadowPlane->GetTransform();
    plane.SetParent(parent);
    plane.SetPosition({bounds.center.x - shift.x / 2, newShadowPlaneY, bounds.center.z - shift.y / 2});
    plane.SetEulerAngles({90, 0, 0});
    plane.SetLocalScale({extent, extent, 0.5f});
    // A first setting only: UpdateShadowPlane also looks at the countdown and decides anew
    // whenever it runs.
    manager._shadowPlane->SetActive(manager.renderShadows);
    manager._softShadowCamera->orthographicSize = extent / 2;
}

// The cameras prepare first, then the pipeline draws the map. The plane is left active, but when
// UpdateShadowPlane is the caller it hides it again, as the countdown is then still at 2 or 1.
void RenderingManager::PrepareShadows() {
    if (!_shadowCamera || !_shadowPlane || !_renderingPipeline) return;
    for (const auto& camera : ActiveCameras()) camera->PrepareShadows();
    _renderingPipeline->RenderShadowMap(*_shadowCamera, *_softShadowCamera, *_shadowPlane);
    _shadowPlane->SetActive(true);
}

// The map is drawn while the counter is at 2 and 1, with the plane hidden at the end. At 0 the
// plane appears, and its intensity is refreshed on each call so that the fade moves on.
void RenderingManager::UpdateShadowPlane() {
    if (RenderShadows() && IsShadowDirty()) PrepareShadows();
    if (!_shadowPlane) return;
    const bool shown = renderShadows && _shadowDirtyCounter == 0;
    if (shown) ShaderGlobals().SetFloat(Constants::SHADER_SHADOW_INTENSITY, GetShadowIntensity());
    _shadowPlane->SetActive(shown);
}

// Reaching 0 stamps the start of the fade. A one-shot shadow skips the wait, draws its map here
// because the counter never passes 2 and 1, and dates the start 5 seconds back: by default (5 - 1)
// * 0.5 is clamped to 1, full strength.
void RenderingManager::CountDownShadow() {
    if (_shadowDirtyCounter <= 0) return;
    _shadowDirtyCounter = oneShotShadows ? 0 : _shadowDirtyCounter - 1;
    if (oneShotShadows) PrepareShadows();
    if (_shadowDirtyCounter == 0) _shadowStartTime = Time::Now() - (oneShotShadows ? OneShotHeadStart : 0);
}

}  // namespace PLIX::ZoruvARO
