#pragma once

namespace PLIX::AB {

/// The bootstrap, the application object and the loading screen, all of which outlive the scene.
void BuildEntryScene();
void BuildLauncherScene();

}  // namespace PLIX::AB
