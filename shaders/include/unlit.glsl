#include "include/clip.glsl"

VARYING vec2 uv;
VARYING vec4 tint;

#ifdef VERTEX
in vec4 inPosition;
in vec4 inColor;
in vec2 inUv0;
uniform mat4 _LocalToClip;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;  // The scale and the offset of the picture's coordinates.

void main() {
    uv = inUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = inColor * _Color;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform sampler2D _MainTex;
uniform float _Mark;
out vec4 result;

void main() {
    ClipToMark(_Mark);
    result = texture(_MainTex, uv) * tint;
    // Clear pixels must write neither depth nor stencil.
    if (result.a < 0.5 / 255.0) discard;
}
#endif
