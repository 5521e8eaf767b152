#pragma once

#include "engine/math/color.h"
#include "frame/namespaces.h"

namespace PLIX::AB::AndroidStatusbarShow {

inline constexpr int MinStatusBarColorApi = 21;
inline constexpr int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;

/// The work is done on the system's interface thread, after this has returned.
void ShowStatusBar(const Color& color);

}  // namespace PLIX::AB::AndroidStatusbarShow
