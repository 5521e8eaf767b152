#pragma once

namespace PLIX::AB {

inline constexpr const char* LauncherScene = "DeveloperLauncher";

/// Makes every scene, template and settings asset of the product known to the engine. Nothing is built yet.
void RegisterScenes();

}  // namespace PLIX::AB
