#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene_object.h"
#include "frame/rendering/device_tier.h"
#include "frame/rendering/rendering_layers.h"
#include "rendering/pipeline/render_texture_set.h"
#include "rendering/pipeline/rendering_asset_cache.h"

namespace PLIX::ZoruvARO {

class RenderingCamera;
class RenderingPipeline2;
class SceneBrick;
class SnapshotConfig;

/// What one camera is to draw for a snapshot.
struct SnapshotData {
    Ref<RenderingCamera> renderingCamera;
    RenderTargetPtr targetTexture;  ///< Gets colours without alpha multiplied in, ready for a file.
    Rect sourceRect{0, 0, 1, 1};    ///< The part of the picture that fills the target.
    LayerMask opaqueMask = 0;
    LayerMask transparentMask = 0;
    bool blendBackground = false;
    Ref<Renderer> background;  ///< Its main texture becomes the background.
};

/// Owns the pipeline and draws every enabled RenderingCamera through it, once a frame and by ascending priority, from
/// the image hook of a camera of its own that draws nothing.
///
/// The first rendering camera makes it, and it ends with its scene. Without one, the static queries give their defaults
/// and the commands do nothing, unless they say that they make one.
class RenderingManager final : public Component, public ImageHook, public DeviceTier, public LayerTable {
public:
    /// An open profiling sample, which ends with its scope at the latest.
    class RenderSampler {
    public:
        explicit RenderSampler(const std::string& label);
        RenderSampler(const RenderSampler&) = delete;
        ~RenderSampler() { End(); }
        void End();

    private:
        bool _open;
    };

    static constexpr float DEFAULT_GHOST_ALPHA = 0.25f;
    /// Frames that are still drawn after the scene has come to rest.
    static constexpr int DIRTY_FALLOFF_FRAMES = 5;

    /// Towards the key light in view space, and its strength. Zero until a camera has set its lights.
    static inline Vector4 fallbackLight;
    /// Makes a shadow at once and at full strength, in place of spreading the work over frames.
    static inline bool oneShotShadows = false;

    bool useDirtyRendering = true;
    /// A low-tier device redraws its cached frame after showing it this often.
    int nonDirtyFrames = 60;
    bool disableRenderingInterval = false;
    bool useRenderingSamples = false;
    bool renderShadows = false;
    /// Negative for the default. Anything else counts as a transition.
    float ghostAlpha = -1;
    float shadowFadeInSpeed = 0.5f;
    float shadowFadeInDelay = 1;
    Ref<MeshFilter> CopyRectMeshFilter;

    // The instance and its pipeline.

    /// Makes the manager when there is none.
    static RenderingManager& Instance();
    static Ref<RenderingManager> Existing() { return _instance; }
    static void DestroyInstance();

    /// Picks the pipeline by the device's tier.
    void InitPipeline();
    /// These keep a pipeline that is already of their kind.
    void InitSimplePipeline();
    void InitDepthPeelingPipeline();
    void Cleanup();
    /// From now on the manager draws only for RenderToTexture, at this size. Makes the manager.
    static void InitHeadless(int width, int height);

    /// Null without a manager. For use at once, never for keeping.
    static RenderingPipeline2* Pipeline();
    static RenderingAssetCache* AssetCache();
    static Ref<Camera> GetCamera() { return _instance ? _instance->_localCamera : nullptr; }
    template <std::derived_from<Component> T>
    static Ref<T> AddComponent() {
        return _instance ? _instance->Owner().AddComponent<T>() : nullptr;
    }
    static void EnableRenderer(bool enable);
    static std::shared_ptr<Mesh> GetCopyRectMesh();

    // The frame.

    /// Makes the manager. Cameras of one priority draw in the order in which they came.
    static void RegisterCamera(RenderingCamera& renderingCamera, int priority);
    static void UnregisterCamera(RenderingCamera& renderingCamera);
    void SetCurrentLight();

    static bool UseDirtyRendering() { return _instance && _instance->useDirtyRendering; }
    static void SetUseDirtyRendering(bool use);
    /// Off says that the scene is at rest: after a few more frames, a cached picture is shown in place of drawing it.
    static void SetRenderDirty(bool on);
    static bool IsDirtyRendering() { return GetDirtyCounter() != 0; }
    /// -1 while every frame is drawn, 0 while the cache is shown, else the frames until then.
    static int GetDirtyCounter() { return _instance ? _instance->_dirtyCounter : -1; }
    static bool DisableRenderingInterval() { return _instance && _instance->disableRenderingInterval; }

    // Snapshots.

    /// How many snapshots have been drawn since the process started, so that a frame that drew one can be told apart.
    static inline std::int64_t snapshotsRendered = 0;

    /// Draws one camera into the request's target. Like the overload below, it has the frame hold the last picture on
    /// the screen (see Graphics::HoldPicture), so that the snapshot and the next picture are drawn in different frames.
    static void RenderSnapshot(const SnapshotData& request);
    /// Draws every camera that the configuration supports into its target.
    static void RenderSnapshot(SnapshotConfig& snapshotConfig);
    /// What goes before and after the cameras draw for a configuration.
    static void ApplySnapshotConfig(SnapshotConfig& snapshotConfig);
    static void RevertSnapshotConfig(SnapshotConfig& snapshotConfig);
    /// Has the request drawn after every frame from now on.
    static void StoreSnapshot(SnapshotData request);
    /// One whole frame, opaque.
    static void RenderToTexture(const RenderTargetPtr& renderTexture);
    static void SaveScreenshot(const std::filesystem::path& path);

    // Switches that the passes read.

    static float GhostAlpha();
    static void SetGhostAlpha(float alpha);
    static Routine FadeAlpha(float startAlpha, float endAlpha, float duration);
    static bool IsInTransition() { return _instance && (_instance->ghostAlpha >= 0 || _instance->_inTransition); }
    static void SetIsInTransition(bool inTransition);
    static bool IsBackgroundSupressed() { return _instance && _instance->_supressBackground; }
    static void SupressBackground(bool supress);
    [[nodiscard]] static RenderSampler BeginRenderingSample(const std::string& label) { return RenderSampler(label); }

    // The shadow on the ground.

    static bool RenderShadows() { return _instance && _instance->renderShadows && _instance->_shadowCamera; }
    static bool ReadyToRenderShadows() { return RenderShadows() && GetShadowFrameCounter() == 0; }
    /// How far the shadow has faded in, from 0 to 1.
    static float GetShadowIntensity();
    /// Late in the fade, the main light leaves the harmonics and starts to cast shadows on the bricks themselves.
    static bool BricksReceiveShadows() { return GetShadowIntensity() > 0.75f; }
    static void SetFadeInParams(float delay, float speed);
    static void ToggleShadows();
    static void ToggleShadows(bool enable);

    /// Hides the shadow and draws it anew some frames from now; with `perpetual`, not until this is called without.
    static void SetShadowDirty(bool perpetual);
    /// The frames until the shadow is ready; -1 while it is held back.
    static int GetShadowFrameCounter() { return _instance ? _instance->_shadowDirtyCounter : 0; }
    /// In the two frames in which the map is drawn.
    static bool IsShadowDirty() { return GetShadowFrameCounter() == 1 || GetShadowFrameCounter() == 2; }

    /// The parent of the shadow's camera and plane. Makes the manager.
    static void SetBricksRoot(Ref<SceneObject> root) { Instance()._bricksRoot = root; }
    static float ShadowPlaneY() { return _instance ? _instance->_shadowPlaneY : 0; }
    static void SetShadowPlaneHeight(float y);
    /// Puts the plane's height at the lowest vertex of the bricks, and gives the brick that has it. Makes the manager.
    static Ref<SceneBrick> ComputeShadowPosition(std::span<const Ref<SceneBrick>> brickList);
    /// Fits cameras and plane to a model under light that travels in `direction`. Level light casts no shadow.
    static void SetShadows(const Bounds& bounds, const Vector3& direction, float newShadowPlaneY);
    static void CreateShadowCamera();
    static Ref<Camera> ShadowCamera() { return _instance ? _instance->_shadowCamera : nullptr; }
    static Ref<Camera> SoftShadowCamera() { return _instance ? _instance->_softShadowCamera : nullptr; }
    Ref<SceneObject> ShadowPlane() const { return _shadowPlane; }
    void PrepareShadows();

private:
    struct CameraItem {
        int priority;
        Ref<RenderingCamera> renderCamera;
    };

    void OnImage(const RenderTargetPtr& source, const RenderTargetPtr& destination) override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class PipelineType>
    void UsePipeline();
    /// The registered cameras that are not suspended, in order.
    std::vector<Ref<RenderingCamera>> ActiveCameras() const;
    /// With `useODR` off, the cameras draw only if one of them has updates; otherwise the cached frame is shown.
    void RenderImpl(const RenderTargetPtr& source, const RenderTargetPtr& destination, bool useODR);
    void RenderCameras(const RenderTargetPtr& source, const RenderTargetPtr& destination, SnapshotConfig* config);

    void UpdateShadowPlane();
    void CountDownShadow();
    void DestroyShadowObjects();

    static inline Ref<RenderingManager> _instance;

    std::vector<CameraItem> _cameraList;
    std::shared_ptr<RenderingPipeline2> _renderingPipeline;
    RenderingAssetCache _assetCache;
    Ref<Camera> _localCamera;
    Ref<MeshRenderer> _renderer;
    std::optional<SnapshotData> _snapshotData;
    bool _inTransition = false;
    bool _supressBackground = false;

    RenderTargetPtr _dirtyRT;
    int _dirtyCounter = -1;
    int _nonDirtyCounter = -1;

    Ref<Camera> _shadowCamera;
    Ref<Camera> _softShadowCamera;
    Ref<SceneObject> _shadowPlane;
    Ref<SceneObject> _bricksRoot;
    float _shadowPlaneY = 0;
    int _shadowDirtyCounter = 0;
    double _shadowStartTime = 0;
};

}  // namespace PLIX::ZoruvARO
