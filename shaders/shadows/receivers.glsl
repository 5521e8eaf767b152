/* shader Hidden/ShadowReplacements
// The solid surfaces as usual, but with the key light checked against the shadow map.
#include "include/surface.header"
#include "include/state.header"
#include "include/surface_passes.header"
*/
#define USE_SHADOWS
#include "include/forward.glsl"
