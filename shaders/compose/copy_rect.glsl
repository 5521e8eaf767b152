/* shader Hidden/CopyRect
// Copies the part of _MainTex that the camera's viewport covers, in place.
global _Viewport 0 0 1 1
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Viewport;

void main() {
    if (uv != clamp(uv, _Viewport.xy, _Viewport.xy + _Viewport.zw)) discard;
    result = Fetch(_MainTex, uv);
}
#endif
