// The vertex stage of a pass that needs only the shape of a mesh.
#include "include/common.glsl"

VARYING vec2 uv;

#ifdef VERTEX
in vec4 inPosition;
in vec2 inUv0;
uniform mat4 _LocalToClip;
invariant gl_Position;

void main() {
    uv = inUv0;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 result;

/// Leaves out the clear parts of a print.
void CutOut() {
#ifdef HAS_PICTURE
    if (texture(_MainTex, uv).a < 0.5) discard;
#endif
}
#endif
