/*
 * Connects an engine camera to the rendering manager and does the work that is common to all
 * drawings. Enabling registers the camera, and each drawing then refreshes the passes if needed,
 * counts down the dirty frames, and publishes light and viewport to the shaders. Those shader
 * values are global, so they are set again for each drawing. Subclasses add their own passes after
 * that.
 */
#include "rendering/cameras/rendering_camera.h"

#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "rendering/lighting/spherical_harmonics_generator.h"

namespace PLIX::ZoruvARO {

using namespace Constants;

// The camera may have been destroyed in the meantime, and then there is nothing to put back.
SavedCameraState::~SavedCameraState() {
    Camera* camera = _camera.Get();
    if (!camera) return;
    camera->SetTargetTexture(_target);
    camera->backgroundColor = _settings.backgroundColor;
    camera->clearFlags = _settings.clearFlags;
    camera->cullingMask = _settings.cullingMask;
}

void RenderingCamera::OnWake() { LocalCamera = Owner().GetOrAddComponent<Camera>(); }

void RenderingCamera::OnEnable() {
    RenderingManager::RegisterCamera(*this, priority);
    // Switched off so that the engine doesn't draw it as well; drawing is now up to the manager.
    LocalCamera->SetEnabled(false);
}

void RenderingCamera::OnDisable() { RenderingManager::UnregisterCamera(*this); }

void RenderingCamera::Init() {
    // Only a clean camera is marked. A running countdown or a hold stays as it is.
    if (dirtyFrames == 0) dirtyFrames = MAX_DIRTY_FRAMES;
}

void RenderingCamera::CleanUp() {
    // The member is emptied before the release, so a second call finds nothing to do.
    if (const auto kept = std::exchange(PersistentRenderTexture, nullptr)) kept->Release();
}

void RenderingCamera::RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr&, const RenderTargetPtr&) {
    // Passes belong to one set of render textures. The weak pointer doesn't keep an old set alive,
    // and once that is gone it locks to null, which differs from any live set.
    if (refreshInstructions || _passesMadeFor.lock() != pipeline.GetRenderTextureSet()) {
        refreshInstructions = false;
        _passesMadeFor = pipeline.GetRenderTextureSet();
        RefreshInstructions(pipeline);
    }
    // Holds are negative and don't run down by drawing.
    if (dirtyFrames > 0) --dirtyFrames;
    SetLightData();
    SetViewport();
}

void RenderingCamera::RenderSnapshot(RenderingPipeline2&, const SnapshotData&) {
    SetLightData();
    SetViewport();
}

void RenderingCamera::RenderTransparency(const RenderingPipeline2& pipeline,
                                         IRenderingInstructionTransparent* transparent,
                                         IRenderingInstructionBlendAlpha* blend, const RenderTargetPtr& source,
                                         const RenderTargetPtr& destination) const {
    const int layers = pipeline.GetTransparencyLayers();
    if (transparent) {
        transparent->SetLayers(layers);
        // Only the blend reads the layers, and not their depths.
        transparent->SetKeepFirstLayerDepth(false);
        transparent->Render(source, destination, *LocalCamera);
    }
    if (blend) {
        blend->SetAlpha(1);
        blend->SetLayers(layers);
        blend->Render(source, destination, *LocalCamera);
    }
}

std::vector<Vector4> RenderingCamera::GetLightsData() const {
    return SphericalHarmonicsGenerator::GetLightData(lightList);
}

// GetLightsData is virtual, so a subclass can add lights to the sum. The fallback light and the
// weight are set even when too few coefficients end the function early.
void RenderingCamera::SetLightData() {
    RenderingManager::fallbackLight = {-0.433f, 0.5f, 0.745f, 1.5f};
    ShaderGlobals().SetFloat(SHADER_KEY_LIGHT_WEIGHT, 1);
    constexpr std::size_t count = std::tuple_size_v<Harmonics>;
    if (ambientSphericalHarmonics.size() < count) return;

    Harmonics harmonics = SphericalHarmonicsGenerator::ComputeSphericalHarmonics(GetLightsData());
    SphericalHarmonicsGenerator::Madd(harmonics, std::span(ambientSphericalHarmonics).first(count), ambientIntensity);
    ShaderGlobals().SetFloatArray(SHADER_SPHERICAL_HARMONICS, {harmonics.begin(), harmonics.end()});
}

// Two holds take 5 to -1 and then -2. The first release gives -1, and the second gives 7, so the
// camera still draws for a while after the last hold ends. A release without a hold also starts a
// full countdown.
void RenderingCamera::SetDirty(bool perpetual) {
    if (perpetual) {
        dirtyFrames = std::min(dirtyFrames, 0) - 1;
    } else {
        dirtyFrames = dirtyFrames < -1 ? dirtyFrames + 1 : MAX_DIRTY_FRAMES;
    }
}

void RenderingCamera::SetDirtyOptional(bool perpetual) {
    // A longer countdown and existing holds are left alone, so a perpetual call may add no hold
    // here.
    if (dirtyFrames == 0 || dirtyFrames == 1) SetDirty(perpetual);
}

bool RenderingCamera::ToggleFeature(Features feature, bool on) {
    if (AllowsFeature(feature)) {
        FeatureSet = Toggled(FeatureSet, feature, on);
        return true;
    }
    // A feature can be on without being allowed, as both sets are public. It is then turned off,
    // whatever `on` says.
    if (HasFeature(feature)) {
        PLIXLogger::LogWarning(ZoruvAROLogCategories::Rendering,
                               "Toggling unsupported feature {0} that is somehow turned on. Investigate this!",
                               EnumName(feature));
        FeatureSet = Toggled(FeatureSet, feature, false);
    }
    return false;
}

void RenderingCamera::SetViewport() const {
    // The corners are clamped, not the size: a rect from -0.25 to 0.5 starts at 0 and is 0.5 wide,
    // not 0.75.
    const Vector2 min = glm::clamp(LocalCamera->rect.Min(), 0.0f, 1.0f),
                  max = glm::clamp(LocalCamera->rect.Max(), 0.0f, 1.0f);
    ShaderGlobals().SetVector(SHADER_VIEWPORT, {min, max - min});
}

bool RenderingCamera::IsViewportOutsideScreen() const { return !LocalCamera->rect.Overlaps(Graphics::WholeArea); }

void RenderingCamera::ClearViewport(const RenderTargetPtr& target, const Color& clearColor) const {
    SetViewport();
    ShaderGlobals().SetColor(SHADER_COLOR, clearColor);
    Graphics::Blit(nullptr, target, *Material::Create(SN_COLOR_CLEAR), 1);
}

}  // namespace PLIX::ZoruvARO
