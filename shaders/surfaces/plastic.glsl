/* shader Bricks/Plastic
// Every family of plastic and metal: the base materials differ in gloss, metalness and one keyword.
tag Type Plastic
#include "include/surface.header"
#include "include/state.header"
keywords _ALPHABLEND_ON
pass PLASTIC
*/
#include "include/forward.glsl"
