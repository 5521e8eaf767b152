/* shader Hidden/BlitRect
// The last step of a snapshot: _Rect (left, bottom, right, top) fills the target, with its edges smoothed. Alpha is
// divided out only after that, so an edge keeps the colour of the thing that it belongs to.
smooth _Source
global _Rect 0 0 1 1
*/
#include "include/smooth_edges.glsl"

#ifdef FRAGMENT
uniform vec4 _Rect;

void main() {
    vec4 color = SmoothEdges(mix(_Rect.xy, _Rect.zw, uv));
    result = color.a > 0.0 ? vec4(color.rgb / color.a, color.a) : vec4(0.0);
}
#endif
