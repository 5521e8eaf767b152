/* shader Hidden/SSAO_Blur
// One direction of a blur that does not cross steps in depth.
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex, _MainDepthTex;
uniform vec4 _BlurOffset;
uniform float _SSAODepthFalloff;

void main() {
    float away = Fetch(_MainDepthTex, uv).r;
    float sum = Fetch(_MainTex, uv).r, total = 1.0;
    for (int i = 0; i < 4; ++i) {
        float steps = float(i < 2 ? i - 2 : i - 1);
        vec2 at = uv + _BlurOffset.xy * steps * 0.9;
        float gap = abs(Fetch(_MainDepthTex, at).r - away);
        float weight = (1.5 - 0.5 * abs(steps)) * Saturate(1.0 - gap * _SSAODepthFalloff * 0.12);
        sum += Fetch(_MainTex, at).r * weight;
        total += weight;
    }
    result = vec4(vec3(sum / total), 1.0);
}
#endif
