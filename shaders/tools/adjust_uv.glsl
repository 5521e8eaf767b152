/* shader Hidden/AdjustUV
// Passes 0 to 5 copy, mirror and turn a picture. Pass 6 gives the skin in a paint map the global _Color. It knows skin
// by the two tones that a figure can have, so a map that has been recoloured can be recoloured again.
color _LightSkin 0.973 0.816 0.706 1
color _DeepSkin 0.541 0.337 0.220 1
pass COPY
pass MIRROR_X
pass MIRROR_Y
pass QUARTER_TURN
pass HALF_TURN
pass THREE_QUARTER_TURN
pass SKIN
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform vec4 _Color, _LightSkin, _DeepSkin;

vec3 ShiftFrom(vec3 skin, vec3 color) { return (_Color.rgb - skin) * smoothstep(0.1, 0.03, distance(color, skin)); }

void main() {
#if defined(PASS_MIRROR_X)
    result = Fetch(_Source, vec2(1.0 - uv.x, uv.y));
#elif defined(PASS_MIRROR_Y)
    result = Fetch(_Source, vec2(uv.x, 1.0 - uv.y));
#elif defined(PASS_QUARTER_TURN)
    result = Fetch(_Source, vec2(uv.y, 1.0 - uv.x));
#elif defined(PASS_HALF_TURN)
    result = Fetch(_Source, 1.0 - uv);
#elif defined(PASS_THREE_QUARTER_TURN)
    result = Fetch(_Source, vec2(1.0 - uv.y, uv.x));
#else
    result = Fetch(_Source, uv);
#endif
#ifdef PASS_SKIN
    result.rgb += ShiftFrom(_LightSkin.rgb, result.rgb) + ShiftFrom(_DeepSkin.rgb, result.rgb);
#endif
}
#endif
