/* shader Hidden/FoilDoubleSided
// One of the two prints of a clear foil. Each shows from its own side only.
tag Type Decoration
queue 3000
#include "include/surface.header"
#include "include/state.header"
pass PRINT
    blend srcalpha 1-srcalpha
    cull back
*/
#define FOIL_EFFECT
#include "include/forward.glsl"
