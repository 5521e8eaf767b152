/* shader Hidden/EopBackground
// A backdrop: its picture over _BkgColor, drawn first and hiding nothing.
tag Type Unlit
queue 1000
color _Color 1 1 1 1
color _BkgColor 0 0 0 1
texture _MainTex
blend one 1-srcalpha
zwrite off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform vec4 _BkgColor;

void main() { result = Over(Premultiplied(texture(_MainTex, uv) * _Color), Premultiplied(_BkgColor)); }
#endif
