/* shader Hidden/ShadowBlur
// Steps are in texels of a 2048 picture, so the shadow is as soft at any size of its targets.
smooth _Source
pass EVEN
pass HORIZONTAL
pass VERTICAL
pass BY_DISTANCE
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform float _Radius;

const float Texel = 1.0 / 2048.0;

vec4 Both(vec2 offset) { return 0.5 * (Fetch(_Source, uv + offset) + Fetch(_Source, uv - offset)); }

/// Each radius turns its four taps differently, so the stages add up to a round blur.
vec4 Ring(float radius) {
    vec2 arm = vec2(cos(_Radius), sin(_Radius)) * radius * Texel;
    return 0.5 * (Both(arm) + Both(vec2(-arm.y, arm.x)));
}

void main() {
#if defined(PASS_HORIZONTAL)
    result = 0.5 * (Both(vec2(1.5 * Texel, 0.0)) + Both(vec2(4.5 * Texel, 0.0)));
#elif defined(PASS_VERTICAL)
    result = 0.5 * (Both(vec2(0.0, 1.5 * Texel)) + Both(vec2(0.0, 4.5 * Texel)));
#elif defined(PASS_BY_DISTANCE)
    // Sharp where the model stands, and softer the farther the light has come past it.
    result = Ring(_Radius * 2.2 * Fetch(_Source, uv).a);
#else
    result = Ring(_Radius * 0.6);
#endif
}
#endif
