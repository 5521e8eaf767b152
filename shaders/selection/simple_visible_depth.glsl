/* shader Hidden/LTStencilColor
// The frame's depth buffer cannot be sampled here, so the solid surfaces that passed it write their depth as colour.
texture _MainTex HAS_PICTURE
float _ZWrite 1
zwrite off
offset -1
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform float _ZWrite;

void main() {
    if (_ZWrite == 0.0) discard;
    CutOut();
    uint depth = uint(gl_FragCoord.z * 16777215.0);
    result = vec4(vec3(uvec3(depth >> 16, depth >> 8, depth) & 255u) / 255.0, 1.0);
}
#endif
