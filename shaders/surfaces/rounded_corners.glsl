/* shader UI/RoundedCorners
// A picture cut to a rounded rectangle. _WidthHeightRadius gives its size and radius, in any one unit.
tag Type Unlit
queue 3000
color _Color 1 1 1 1
texture _MainTex
vector _WidthHeightRadius 1 1 0 0
blend srcalpha 1-srcalpha
zwrite off
cull off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform vec4 _WidthHeightRadius;

void main() {
    vec2 size = _WidthHeightRadius.xy;
    float radius = min(_WidthHeightRadius.z, 0.5 * min(size.x, size.y));
    vec2 outside = (abs(uv - 0.5) - 0.5) * size + radius;
    float gap = length(max(outside, 0.0)) + min(max(outside.x, outside.y), 0.0) - radius;
    result = texture(_MainTex, uv) * _Color;
    result.a *= Saturate(0.5 - gap / max(fwidth(gap), 1e-6));
}
#endif
