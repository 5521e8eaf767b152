/* shader Effects/Particles
// Quads in the world. Without a picture, _Look picks a glow, a disc, a sparkle or a square.
tag Type Particles
queue 3000
#include "include/state.header"
float _SrcBlend 5
float _DstBlend 10
float _ZWrite 0
float _CullMode 0
float _Look 0
texture _MainTex TEXTURED
texture _MaskTex
keywords MASKED
*/
VARYING vec2 uv;
VARYING vec2 inMask;
VARYING vec4 tint;

#ifdef VERTEX
in vec4 inPosition;
in vec4 inColor;
in vec2 inUv0;
uniform mat4 _LocalToClip;
uniform mat4 _WorldToMask;

void main() {
    uv = inUv0;
    inMask = (_WorldToMask * inPosition).xy;
    tint = inColor;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _MaskUv;
uniform float _Look;
out vec4 result;

float Coverage() {
    vec2 point = abs(uv * 2.0 - 1.0);
    // Each outline lies where its measure reaches 1.
    float measure = _Look < 1.5 ? length(point)
                  : _Look < 2.5 ? pow(point.x, 0.6) + pow(point.y, 0.6)
                                : max(point.x, point.y);
    float crisp = clamp((1.0 - measure) / max(fwidth(measure), 1e-4), 0.0, 1.0);
    return _Look < 0.5 ? 1.0 - smoothstep(0.0, 1.0, measure) : crisp;
}

void main() {
#ifdef TEXTURED
    result = tint * texture(_MainTex, uv);
#else
    result = vec4(tint.rgb, tint.a * Coverage());
#endif
#ifdef MASKED
    result.a *= texture(_MaskTex, _MaskUv.xy + inMask * _MaskUv.zw).a * float(inMask == clamp(inMask, 0.0, 1.0));
#endif
}
#endif
