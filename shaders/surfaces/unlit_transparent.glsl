/* shader Unlit/Transparent
// A picture times a colour times the vertex colours, blended by its alpha and seen from both sides.
tag Type Unlit
queue 3000
#include "include/state.header"
float _SrcBlend 5
float _DstBlend 10
float _ZWrite 0
float _CullMode 0
color _Color 1 1 1 1
texture _MainTex
vector _MainTex_ST 1 1 0 0
float _Mark 0
switch USE_CLIP _Clipping
*/
#define CLIP_SWITCHED
#include "include/unlit.glsl"
