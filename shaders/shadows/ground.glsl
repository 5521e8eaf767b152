/* shader Hidden/ShadowBase2
// The ground is invisible but for the shadow, which darkens and tints whatever is behind it.
queue 3000
smooth _ShadowBaseTex
blend one 1-srcalpha
zwrite off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform sampler2D _ShadowBaseTex;
uniform float _ShadowIntensity;

void main() {
    // The plane fits the hard shadow exactly, so the blur is faded out before the border can cut it off.
    vec2 inside = smoothstep(0.0, 0.04, min(uv, 1.0 - uv));
    vec3 light = mix(vec3(1.0), texture(_ShadowBaseTex, uv).rgb, 0.45 * _ShadowIntensity * inside.x * inside.y);
    float least = min(light.r, min(light.g, light.b));
    result = vec4(light - least, 1.0 - least);
}
#endif
