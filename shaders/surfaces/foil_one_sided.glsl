/* shader Hidden/FoilOneSided
// The only print of a clear foil, which shows through from behind.
tag Type Foil
queue 3000
#include "include/surface.header"
#include "include/state.header"
pass PRINT
    blend srcalpha 1-srcalpha
    cull off
*/
#define FOIL_EFFECT
#define COLOR_ON_BOTH_SIDES
#include "include/forward.glsl"
