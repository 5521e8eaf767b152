/* shader Hidden/ColorClear
// Fills all of the target with the global _Color, or only _Viewport.
pass WHOLE
pass VIEWPORT
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform vec4 _Color, _Viewport;

void main() {
#ifdef PASS_VIEWPORT
    if (uv != clamp(uv, _Viewport.xy, _Viewport.xy + _Viewport.zw)) discard;
#endif
    result = _Color;
}
#endif
