/*
 * Runs the rendering of a frame: OnImage draws the active cameras by rising priority with the
 * current pipeline, or shows a cached picture when nothing asks for a new one. _dirtyCounter
 * steers that choice: -1 redraws every frame, a positive value counts down, the frame at 1 also
 * fills the cache, and 0 reuses it. Snapshots draw the same cameras into a texture. The state
 * belongs to one instance, which Instance creates on demand, while many static methods do nothing
 * or return a default without it.
 */
#include "rendering/rendering_manager.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/graphics/graphics.h"
#include "frame/constants.h"
#include "frame/logger.h"
#include "model/materials/material_factory.h"
#include "rendering/cameras/rendering_camera.h"
#include "rendering/snapshots/snapshot_config.h"

namespace PLIX::ZoruvARO {

namespace {

// The four corners start out alike, so the rectangle covers nothing until its positions are set.
std::shared_ptr<Mesh> MakeCopyRectMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::vector<Vector3>(4));
    mesh->SetUvs(0, std::vector<Vector2>(4));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace

// The setting is read once, here. Switching it during a sample cannot leave a begin without its
// end.
RenderingManager::RenderSampler::RenderSampler(const std::string& label)
    : _open(_instance && _instance->useRenderingSamples) {
    if (_open) Graphics::BeginSample(label);
}

void RenderingManager::RenderSampler::End() {
    if (std::exchange(_open, false)) Graphics::EndSample();
}

RenderingManager& RenderingManager::Instance() {
    if (_instance) return *_instance;
    const auto object = SceneObject::Create("RenderingManager");
    object->layer = SPECIAL_LAYER;
    // Stored before the rest is set up, so that code which asks for the manager while the pipeline
    // is being built gets this one and does not start another.
    _instance = object->AddComponent<RenderingManager>();
    RenderingManager& manager = *_instance;

    manager._localCamera = object->AddComponent<Camera>();
    manager._localCamera->cullingMask = 0;
    manager._localCamera->clearFlags = ClearFlags::Nothing;
    manager.CopyRectMeshFilter = object->AddComponent<MeshFilter>(MakeCopyRectMesh());
    manager._renderer = object->AddComponent<MeshRenderer>();
    manager._renderer->SetEnabled(false);

    MaterialFactory::useCustomPipeline = true;
    const int shift = UseHalfResolution() ? 1 : 0;
    manager._dirtyRT = std::make_shared<RenderTarget>(ScreenWidth() >> shift, ScreenHeight() >> shift, 24);
    manager.InitPipeline();
    return manager;
}

// Cleanup may run again from OnDestroy, which is harmless because it resets the pointers that it
// tests.
void RenderingManager::DestroyInstance() {
    if (!_instance) return;
    _instance->Cleanup();
    Destroy(_instance->Owner());
    _instance = nullptr;
}

void RenderingManager::OnDestroy() {
    Cleanup();
    DestroyShadowObjects();
}

void RenderingManager::Cleanup() {
    if (_renderingPipeline) _renderingPipeline->Cleanup();
    _renderingPipeline.reset();
    _dirtyRT.reset();
}

// Keeps a pipeline that already has the wanted type. Otherwise the old one gives up its targets
// before the new one makes its own.
template <class PipelineType>
void RenderingManager::UsePipeline() {
    if (dynamic_cast<PipelineType*>(_renderingPipeline.get())) return;
    if (_renderingPipeline) _renderingPipeline->Cleanup();
    _renderingPipeline = std::make_shared<PipelineType>();
}

void RenderingManager::InitPipeline() { IsLowTierDevice() ? InitSimplePipeline() : InitDepthPeelingPipeline(); }

void RenderingManager::InitSimplePipeline() { UsePipeline<RenderingPipeline2Simple>(); }

void RenderingManager::InitDepthPeelingPipeline() { UsePipeline<RenderingPipeline2DepthPeeling>(); }

void RenderingManager::InitHeadless(int width, int height) {
    // The old size comes back from the exchange and is compared with the one just stored.
    const bool resized = std::exchange(headlessResolution, {width, height}) != headlessResolution;
    if (_instance && resized) {
        // The pointer must be emptied first, or UsePipeline would find the right type and keep the
        // targets of the old size.
        if (const auto old = std::exchange(_instance->_renderingPipeline, nullptr)) old->Cleanup();
        _instance->InitPipeline();
    }
    Instance()._localCamera->SetEnabled(false);
}

RenderingPipeline2* RenderingManager::Pipeline() { return _instance ? _instance->_renderingPipeline.get() : nullptr; }

RenderingAssetCache* RenderingManager::AssetCache() { return _instance ? &_instance->_assetCache : nullptr; }

void RenderingManager::EnableRenderer(bool enable) {
    if (_instance) _instance->_renderer->SetEnabled(enable);
}

std::shared_ptr<Mesh> RenderingManager::GetCopyRectMesh() {
    return _instance ? _instance->CopyRectMeshFilter->sharedMesh : nullptr;
}

// A camera goes behind those of equal priority, so equals draw in the order of their registration.
// With priorities 0, 10 and 20, another 10 lands in third place. Creates the manager if there is
// none.
void RenderingManager::RegisterCamera(RenderingCamera& renderingCamera, int priority) {
    auto& list = Instance()._cameraList;
    list.insert(std::ranges::upper_bound(list, priority, {}, &CameraItem::priority), {priority, renderingCamera});
}

// Does not create a manager, so a camera can still sign off after the manager has gone.
void RenderingManager::UnregisterCamera(RenderingCamera& renderingCamera) {
    if (!_instance) return;
    auto& list = _instance->_cameraList;
    const auto item = std::ranges::find(list, Ref(&renderingCamera), &CameraItem::renderCamera);
    if (item != list.end()) list.erase(item);
}

// Returns a list of its own, so cameras may register or leave while a caller walks through it.
std::vector<Ref<RenderingCamera>> RenderingManager::ActiveCameras() const {
    std::vector<Ref<RenderingCamera>> cameras;
    for (const auto& [priority, camera] : _cameraList) {
        if (camera && camera->LocalCamera && !camera->Suspended) cameras.push_back(camera);
    }
    return cameras;
}

void RenderingManager::SetCurrentLight() {
    for (const auto& camera : ActiveCameras()) camera->SetLightData();
}

void RenderingManager::SetUseDirtyRendering(bool use) {
    if (_instance) _instance->useDirtyRendering = use;
}

// Turning it off does not stop drawing at once. From a count of 3, two frames are drawn directly,
// the third goes through the cache, and the frames after that reuse it.
void RenderingManager::SetRenderDirty(bool on) {
    if (_instance) _instance->_dirtyCounter = on || !UseDirtyRendering() ? -1 : DIRTY_FALLOFF_FRAMES;
}

void RenderingManager::OnFrame() {
    if (disableRenderingInterval) _dirtyCounter = -1;
}

void RenderingManager::OnImage(const RenderTargetPtr& source, const RenderTargetPtr& destination) {
    if (!_renderingPipeline) return;
    ShaderGlobals().SetFloat(Constants::SHADER_OUTLINE_OFFSET, 0);
    UpdateShadowPlane();
    // A missing cache forces a redraw, so RenderImpl takes its short way only when there is a
    // picture to show.
    RenderImpl(source, destination, !useDirtyRendering || _dirtyCounter != 0 || !_dirtyRT);
    // The request is passed as a copy, so replacing the stored one during the rendering does not
    // disturb it.
    if (_snapshotData) RenderSnapshot(SnapshotData(*_snapshotData));
    CountDownShadow();
}

void RenderingManager::RenderImpl(const RenderTargetPtr& source, const RenderTargetPtr& destination, bool useODR) {
    const bool anyUpdates =
        std::ranges::any_of(ActiveCameras(), [](const auto& camera) { return camera->HasODRUpdates(); });
    // This copy keeps the target alive for the whole call, even if a camera causes a Cleanup.
    const RenderTargetPtr cache = _dirtyRT;
    if (!useODR && !anyUpdates) {
        Graphics::Blit(cache, destination);
        // On low-tier devices a long rest ends here: after nonDirtyFrames cached frames, the count
        // of 1 makes the next frame fill the cache anew.
        if (IsLowTierDevice() && ++_nonDirtyCounter == nonDirtyFrames) _dirtyCounter = 1;
        return;
    }

    // The last frame of the countdown draws into the cache and copies it to the destination, so
    // the following frames show the same picture.
    if (_dirtyCounter == 1 && cache) {
        Graphics::Clear(cache, Color::Clear);
        Graphics::Blit(source, cache);
        RenderCameras(cache, cache, nullptr);
        Graphics::Blit(cache, destination);
        _nonDirtyCounter = 0;
    } else {
        RenderCameras(source, destination, nullptr);
    }
    // The value -1 is left alone and so lasts until SetRenderDirty changes it.
    if (_dirtyCounter > 0) --_dirtyCounter;
}

// Draws each active camera from source to destination. With a config, it leaves out the cameras
// that the config does not support, and changes the others for the length of their own draw if
// there is a RefCamera.
void RenderingManager::RenderCameras(const RenderTargetPtr& source, const RenderTargetPtr& destination,
                                     SnapshotConfig* config) {
    // A camera that simply renders itself must land in the same picture as the others.
    const Graphics::ScreenRedirect redirect(destination);
    // Holds the pipeline until the loop ends, even if a camera switches the manager to another.
    const auto pipeline = _renderingPipeline;
    if (!pipeline) return;

    for (const Ref<RenderingCamera>& camera : ActiveCameras()) {
        // An earlier camera may have switched this one off.
        if (!camera || !camera->IsActiveAndEnabled() || (config && !config->Supports(*camera))) continue;
        if (camera->forceDepth) _localCamera->depth = camera->LocalCamera->depth;

        const SavedCameraState saved(*camera->LocalCamera);
        std::optional<CameraBackupData> backup;
        if (config && config->RefCamera) backup.emplace().Store(*camera);
        Shielded("RenderWithPipeline", [&] {
            if (backup) config->ApplyTo(*camera);
            camera->RenderWithPipeline(*pipeline, source, destination);
        });
        // Put back before the next camera is drawn. The camera is tested again, since it may have
        // been destroyed by its own rendering.
        if (backup && camera) backup->Apply(*camera);
    }
}

// Draws one camera for one request. Pipeline also returns null when there is no manager, so the
// first test covers both.
void RenderingManager::RenderSnapshot(const SnapshotData& request) {
    if (!Pipeline() || !request.renderingCamera) return;
    ++snapshotsRendered;
    // A snapshot costs about as much as the frame, so the frame that draws one shows the last picture again.
    Graphics::HoldPicture();
    _instance->SetCurrentLight();
    const auto pipeline = _instance->_renderingPipeline;
    const SavedCameraState saved(*request.renderingCamera->LocalCamera);
    request.renderingCamera->RenderSnapshot(*pipeline, request);
}

void RenderingManager::RenderSnapshot(SnapshotConfig& snapshotConfig) {
    if (!_instance) return;
    ++snapshotsRendered;
    Graphics::HoldPicture();
    _instance->SetCurrentLight();
    // Must come before the cameras are drawn, and the revert after them, so that the config's
    // changes last for this snapshot only.
    ApplySnapshotConfig(snapshotConfig);
    _instance->RenderCameras(nullptr, snapshotConfig.TargetTexture, &snapshotConfig);
    RevertSnapshotConfig(snapshotConfig);
}

void RenderingManager::ApplySnapshotConfig(SnapshotConfig& snapshotConfig) {
    snapshotConfig.OnApply();
    // Cameras lay their pictures over the target, which may still hold the last snapshot.
    if (snapshotConfig.TargetTexture) Graphics::Clear(snapshotConfig.TargetTexture, Color::Clear);
}

void RenderingManager::RevertSnapshotConfig(SnapshotConfig& snapshotConfig) { snapshotConfig.OnRevert(); }

void RenderingManager::StoreSnapshot(SnapshotData request) {
    if (_instance) _instance->_snapshotData = std::move(request);
}

void RenderingManager::RenderToTexture(const RenderTargetPtr& renderTexture) {
    if (!_instance) return;
    const Ref<Camera> host = _instance->_localCamera;
    // Fetched before the camera is touched, because an unknown shader throws and would otherwise
    // leave the camera aimed at the texture.
    const auto adjustAlpha = _instance->_assetCache.GetMaterial(Constants::SN_ADJUST_ALPHA);
    Graphics::Clear(renderTexture, Color::Black);
    host->SetTargetTexture(renderTexture);
    host->Render();
    // Released before the final blit, so that later frames do not go into the caller's texture.
    host->SetTargetTexture(nullptr);
    ShaderGlobals().SetFloat(Constants::SHADER_ALPHA, 1);
    Graphics::Blit(nullptr, renderTexture, *adjustAlpha, 0);
}

void RenderingManager::SaveScreenshot(const std::filesystem::path& path) {
    if (!_instance) return;
    const auto target = std::make_shared<RenderTarget>(ScreenWidth(), ScreenHeight(), 24);
    RenderToTexture(target);
    Files::Replace(path, Graphics::ReadPixels(target).EncodePng());
    PLIXLogger::LogDebug(ZoruvAROLogCategories::Rendering, "Screenshot saved as [{0}]", path.string());
}

// A negative value means that none is set and gives the default. Zero is a real value and makes
// the ghosts vanish.
float RenderingManager::GhostAlpha() {
    return _instance && _instance->ghostAlpha >= 0 ? _instance->ghostAlpha : DEFAULT_GHOST_ALPHA;
}

void RenderingManager::SetGhostAlpha(float alpha) {
    if (_instance) _instance->ghostAlpha = alpha;
}

// Sets one value per frame, beginning with startAlpha itself. A fade from 1 to 0.2 over one
// second, with frames of 0.4 seconds, gives 1, 0.68, 0.36 and then 0.2. A duration of zero skips
// the loop, and with it the division, and sets endAlpha at once.
Routine RenderingManager::FadeAlpha(float startAlpha, float endAlpha, float duration) {
    for (float elapsed = 0; elapsed < duration;) {
        SetGhostAlpha(Lerp(startAlpha, endAlpha, elapsed / duration));
        elapsed += Time::Delta();
        co_await NextFrame();
    }
    // The loop stops short of the end, so the exact final value is set here.
    SetGhostAlpha(endAlpha);
}

// While this is on, RenderingInstructionTransparentStep leaves the selected clear bricks out of
// its default mask.
void RenderingManager::SetIsInTransition(bool inTransition) {
    if (_instance) _instance->_inTransition = inTransition;
}

void RenderingManager::SupressBackground(bool supress) {
    if (_instance) _instance->_supressBackground = supress;
}

}  // namespace PLIX::ZoruvARO
