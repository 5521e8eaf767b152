#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/template.h"
#include "frame/namespaces.h"

namespace Kiro {
class ArSession;
class CanvasGroup;
class Texture;
}  // namespace Kiro

namespace PLIX::AB::AR {

using ARToggle = Event<bool>;

/// Finds out whether the device can do AR, and swaps the wardrobe's stage for the AR view and back.
class ARManager final : public Component {
public:
    static inline bool DeviceSupportsAR = false;

    bool AROn = false;
    Template arControllerTemplate;
    Ref<SceneObject> arControllerInstance;
    Ref<ArSession> arRuntime;
    /// Tells whether the builder's own screens should show: false when AR turns on.
    ARToggle arToggle;
    Ref<CanvasGroup> cgAvatarMasterHook;

    /// Turning it off enters the WARDROBE state.
    void ToggleAR(bool on);

private:
    void OnStart() override { Start(CheckDeviceForARSupportCo()); }
    void OnFrame() override;
    Routine CheckDeviceForARSupportCo();
    static void AllowAR();

    /// What the builder's screens had on the GPU when AR began: it stays there while AR hides them, so that their
    /// first frame after AR is an ordinary one.
    std::vector<std::weak_ptr<const Texture>> _shownBeforeAR;
};

class CamerasPermissionController final : public Component {
public:
    static constexpr const char* ANDROID_CAMERA_PERMISSION = "android.permission.CAMERA";

    /// Asks the user if need be, and waits for as long as that takes. Either action may be empty.
    Routine CheckForCameraPermissions(Action onGrantedPermission, Action onDeniedPermission) const;

private:
    float _wairDur = 0.2f;
};

}  // namespace PLIX::AB::AR
