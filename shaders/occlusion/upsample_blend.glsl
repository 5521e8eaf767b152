/* shader Hidden/SSAO_UpsampleBlend
// Darkens the picture in _SSAOTex by the occlusion in _MainTex, wherever something solid was drawn.
smooth _MainTex
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex, _SSAOTex, _OpaqueDepthTex;

void main() {
    vec4 color = Fetch(_SSAOTex, uv);
    float hidden = Fetch(_OpaqueDepthTex, uv).r < 1.0 ? 1.0 - Fetch(_MainTex, uv).r : 0.0;
    // Light that reaches a crease has bounced off the same plastic, so the crease deepens in colour as it darkens.
    vec3 bounced = color.rgb * (0.3 + 0.3 * color.rgb);
    result = vec4(mix(color.rgb, bounced, hidden), color.a);
}
#endif
