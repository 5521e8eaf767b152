/* shader Hidden/DpFirstLayerStandard
// The nearest layer of see-through things that are not bricks.
#include "include/surface.header"
keywords USE_SHADOWS
pass UNLIT
    cull off
*/
#define FIRST_LAYER
#include "include/peel.glsl"
