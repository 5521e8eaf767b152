/* shader Hidden/SecondLayerShader
// The next clear surface behind _PrevDepthTex.
#include "include/surface.header"
keywords USE_SHADOWS
#include "include/surface_passes.header"
*/
#include "include/peel.glsl"
