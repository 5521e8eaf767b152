// Draws a line around the selection. In the marks, alpha is the selection, green an arrow and blue clear plastic.
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MarkTex;
uniform vec4 _OutlineColor, _TexelSize;

vec4 Outlined(vec4 color) {
    const int taps = 12;
    float near = 0.0;
    for (int i = 0; i < taps; ++i) {
        float angle = 6.2831853 * float(i) / float(taps);
        near += Fetch(_MarkTex, uv + vec2(cos(angle), sin(angle)) * 0.5 * _TexelSize.xy).a;
    }
    vec4 mark = Fetch(_MarkTex, uv);
    float line = Saturate(near * 0.6) * (1.0 - mark.a) * (1.0 - mark.g) * (1.0 - 0.25 * mark.b);
    return mix(color, vec4(_OutlineColor.rgb, 1.0), line * _OutlineColor.a);
}
#endif
