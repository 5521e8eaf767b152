#include "engine/device/desktop.h"

#include "engine/ar/simulated_device.h"
#include "engine/engine.h"

namespace Kiro {

PlatformServices& Platform() {
    static PlatformServices services;
    return services;
}

Rect DesktopSystemWindow::SafeArea() const { return safeArea.value_or(Rect::FromMinMax({}, Screen().Size())); }

void DesktopSystemWindow::RunOnUiThread(std::function<void()> action) { Engine::Post(std::move(action)); }

void DesktopPermissions::Request(const std::string& permission, Answer answer) {
    // The grant is recorded before the answer is made up, so IsGranted already sees it. With
    // requests refused, a permission granted earlier is still answered with true.
    if (grantsRequests) _granted.insert(permission);
    if (!answer) return;
    Engine::Post(
        [permission, answer = std::move(answer), granted = IsGranted(permission)] { answer(permission, granted); });
}

PlatformServices MakeDesktopServices(const std::filesystem::path& persistentData) {
    return {.bridge = std::make_shared<CallbackBridge>(),
            .window = std::make_shared<DesktopSystemWindow>(),
            .haptics = std::make_shared<DesktopHaptics>(),
            .permissions = std::make_shared<DesktopPermissions>(),
            .credentials = std::make_shared<FileCredentialStore>(persistentData / "credentials"),
            .ar = std::make_shared<SimulatedArDevice>()};
}

}  // namespace Kiro
