/* shader Unlit/Texture
// A picture times a colour times the vertex colours, as solid.
tag Type Unlit
#include "include/state.header"
color _Color 1 1 1 1
texture _MainTex
vector _MainTex_ST 1 1 0 0
float _Mark 0
switch USE_CLIP _Clipping
*/
#define CLIP_SWITCHED
#include "include/unlit.glsl"
