/* shader Hidden/FirstLayerThickShader
// The nearest clear surface: its body in one buffer, its reflections in the other.
#include "include/surface.header"
keywords USE_SHADOWS
#include "include/surface_passes.header"
*/
#define FIRST_LAYER
#include "include/peel.glsl"
