/* shader Hidden/ShadowBase
// The light that reaches the ground, and in alpha how far above it the thing is that casts the shadow.
*/
#include "include/common.glsl"
#include "include/shadow_map.glsl"

VARYING vec3 shadowPosition;

#ifdef VERTEX
in vec4 inPosition;
uniform mat4 _LocalToWorld, _LocalToClip;

void main() {
    shadowPosition = ShadowCoordinates(_LocalToWorld * inPosition);
    gl_Position = _LocalToClip * inPosition;
}
#else
out vec4 result;

void main() {
    // The map's depth spans three diagonals of the model.
    float gap = BlockerGap(shadowPosition);
    result = gap > 0.0 ? vec4(0.0, 0.0, 0.0, Saturate(gap * 6.0)) : vec4(ShadowTint(shadowPosition), 0.4);
}
#endif
