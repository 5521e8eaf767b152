/*
 * Queues a change to the Android status bar on the interface thread: clears a window flag, sets
 * the colour where the API level allows it, and resets the visibility flags.
 */
#include "builder/platform/status_bar.h"

#include "engine/core/console.h"
#include "engine/device/platform.h"
#include "engine/engine.h"

namespace PLIX::AB {

void AndroidStatusbarShow::ShowStatusBar(const Color& color) {
    // Both captures are copies, since the caller's colour may be gone when this runs.
    Platform().window->RunOnUiThread([window = Platform().window, color] {
        window->ClearFlags(SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
        if (window->ApiLevel() >= MinStatusBarColorApi) {
            window->SetStatusBarColor(Color32::From(color));
        } else {
            // The log belongs to the main thread.
            Engine::Post([] {
                Console::Write(LogType::Warning,
                               "Changing the status bar color is not supported on Android API lower than Lollipop.");
            });
        }
        window->SetSystemUiVisibility(0);
    });
}

}  // namespace PLIX::AB
