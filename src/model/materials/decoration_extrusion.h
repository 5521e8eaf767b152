#pragma once

#include "frame/namespaces.h"

/// How far, and which way, the shaders push prints and stickers off the plastic. A change holds at once for all.
namespace PLIX::ZoruvARO::DecorationExtrusionUtils {

enum class Mode { AlongNormals, AlongView };

float ExtrusionFactor();
void SetExtrusionFactor(float factor);
Mode ExtrusionMode();
void SetExtrusionMode(Mode mode);

/// Publishes the setting as global shader state.
void SetupExtrusion();

}  // namespace PLIX::ZoruvARO::DecorationExtrusionUtils
