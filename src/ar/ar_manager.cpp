#include "ar/ar_manager.h"

#include <algorithm>
#include <functional>

#include "ar/ar_sharing_controller.h"
#include "builder/log_categories.h"
#include "builder/zavure_zezorod.h"
#include "engine/device/platform.h"
#include "engine/graphics/texture.h"
#include "engine/ui/canvas.h"
#include "frame/logger.h"

namespace PLIX::AB::AR {

Routine ARManager::CheckDeviceForARSupportCo() {
    DeviceSupportsAR = false;
    const ArSessionState state = ArSession::State();
    if (state == ArSessionState::None || state == ArSessionState::CheckingAvailability) {
        co_await ArSession::CheckAvailability();
    }
    if (ArSession::State() == ArSessionState::Unsupported) {
        arRuntime->Owner().SetActive(false);
        arRuntime->SetEnabled(false);
    } else {
        AllowAR();
    }
}

void ARManager::AllowAR() {
    DeviceSupportsAR = true;
    PLIXLogger::LogDebug(ZavureZezorodLogCategories::AR, "Allowed AR Session... True");
}

void ARManager::ToggleAR(bool on) {
    if (!on) {
        // Kept on the GPU, the pictures need nothing more. One that went all the same, or an outfit picture that
        // changed meanwhile, is decoded on the workers while this frame runs, the largest first.
        std::vector<std::shared_ptr<const Texture>> shown;
        for (const auto& kept : std::exchange(_shownBeforeAR, {})) {
            if (auto texture = kept.lock()) shown.push_back(std::move(texture));
        }
        std::ranges::sort(shown, std::greater(),
                          [](const auto& texture) { return texture->Width() * texture->Height(); });
        for (const auto& texture : shown) texture->DecodeAhead();
    } else if (!AROn) {
        _shownBeforeAR = Texture::OnGpuFromFiles();
    }
    AROn = on;
    arToggle(!on);
    cgAvatarMasterHook->alpha = on ? 0 : 1;
    Destroy(std::exchange(arControllerInstance, {}));
    if (on) {
        arControllerInstance = Instantiate(arControllerTemplate);
        arControllerInstance->GetComponent<ARSharingController>()->OnExitAREvent.Add(this, [this] { ToggleAR(false); });
    } else {
        ZavureZezorod::Instance->ChangeAppState(ZavureZezorodState::WARDROBE);
    }
    // The stage stays alive, since its figure is the one to copy, but far beyond the AR camera's reach.
    cgAvatarMasterHook->GetTransform().SetPosition({0, on ? 5000 : 0, 0});
    arRuntime->SetEnabled(on);
}

void ARManager::OnFrame() {
    // Taken up again at once, they would cost the frame that leaves AR their decoding and upload: twice as long as
    // any other frame of the wardrobe. They are what the wardrobe holds anyway.
    for (const auto& kept : _shownBeforeAR) {
        if (const auto texture = kept.lock()) texture->StayOnGpu();
    }
}

Routine CamerasPermissionController::CheckForCameraPermissions(Action onGrantedPermission,
                                                               Action onDeniedPermission) const {
    const std::shared_ptr<Permissions> permissions = Platform().permissions;
    const float pause = _wairDur;
    if (!permissions->IsGranted(ANDROID_CAMERA_PERMISSION)) {
        // Shared, because the answer may come after this routine has been stopped.
        const auto answered = std::make_shared<bool>(false);
        permissions->Request(ANDROID_CAMERA_PERMISSION, [answered](const std::string&, bool) { *answered = true; });
        while (!*answered) co_await NextFrame();
        co_await Seconds{pause};
    }
    const bool granted = permissions->IsGranted(ANDROID_CAMERA_PERMISSION);
    co_await Seconds{pause};
    if (const Action& outcome = granted ? onGrantedPermission : onDeniedPermission) outcome();
}

}  // namespace PLIX::AB::AR
