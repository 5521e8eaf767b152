/* shader Hidden/DpSecondLayerStandard
// A further layer of see-through things that are not bricks.
#include "include/surface.header"
keywords USE_SHADOWS
pass UNLIT
    cull off
*/
#include "include/peel.glsl"
