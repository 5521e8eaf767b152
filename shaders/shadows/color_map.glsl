/* shader Hidden/ShadowColor
// Each clear piece filters the light once.
color _Color 1 1 1 1
texture _MainTex
blend dstcolor zero
zwrite off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
void main() {
    vec4 color = _Color * texture(_MainTex, uv);
    result = vec4(mix(vec3(1.0), color.rgb * 0.85, Saturate(color.a * 1.6)), 1.0);
}
#endif
