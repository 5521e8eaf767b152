// The vertex stage and the common inputs of a full-screen pass.
#include "include/common.glsl"

VARYING vec2 uv;

#ifdef VERTEX
in vec4 inPosition;
in vec2 inUv0;

void main() {
    uv = inUv0;
    gl_Position = inPosition;
}
#else
uniform sampler2D _Source;
uniform vec4 _SourceSize;
out vec4 result;

vec4 Fetch(sampler2D picture, vec2 at) { return textureLod(picture, at, 0.0); }
#endif
