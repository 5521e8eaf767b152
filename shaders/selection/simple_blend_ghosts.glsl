/* shader Hidden/LTBlendGhosts
blend srcalpha 1-srcalpha
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform float _Alpha;

void main() { result = Fetch(_Source, uv) * vec4(1.0, 1.0, 1.0, _Alpha); }
#endif
