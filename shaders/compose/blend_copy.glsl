/* shader Hidden/BlendCopy
// The last step of a frame: the picture goes over the target with its edges smoothed.
smooth _Source
blend one 1-srcalpha
*/
#include "include/smooth_edges.glsl"

#ifdef FRAGMENT
void main() { result = SmoothEdges(uv); }
#endif
