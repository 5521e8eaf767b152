/* shader Hidden/CopyRect
// Copies the part of the source that the camera's viewport covers, in place.
global _Viewport 0 0 1 1
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform vec4 _Viewport;

void main() {
    if (uv != clamp(uv, _Viewport.xy, _Viewport.xy + _Viewport.zw)) discard;
    result = Fetch(_Source, uv);
}
#endif
