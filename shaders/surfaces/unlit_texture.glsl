/* shader Unlit/Texture
// A picture times a colour times the vertex colours, as solid.
tag Type Unlit
#include "include/state.header"
color _Color 1 1 1 1
texture _MainTex
float _Mark 0
keywords USE_CLIP
*/
#include "include/unlit.glsl"
