/* shader Hidden/TexClear
// The background: the source fills the viewport, over _BkgColor, and _Color tints and fades both.
color _BkgColor 0 0 0 0
color _Color 1 1 1 1
global _Viewport 0 0 1 1
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform vec4 _BkgColor, _Color, _Viewport;

void main() {
    vec4 picture = Premultiplied(texture(_Source, clamp((uv - _Viewport.xy) / _Viewport.zw, 0.0, 1.0)));
    result = (picture + Premultiplied(_BkgColor) * (1.0 - picture.a)) * Premultiplied(_Color);
}
#endif
