/* shader Hidden/LTMark
// Writes the marks that include/outline.glsl reads, unless _StencilTex holds something nearer.
texture _MainTex HAS_PICTURE
offset -2
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform sampler2D _StencilTex;
uniform float _Selected, _MarkY, _Mark;

void main() {
    CutOut();
    vec4 visible = textureLod(_StencilTex, ScreenUv(), 0.0);
    float depth = dot(round(visible.rgb * 255.0), vec3(65536.0, 256.0, 1.0)) / 16777215.0;
    if (visible.a > 0.5 && gl_FragCoord.z > depth + 1e-6) discard;
    result = vec4(_Mark, _MarkY, 0.0, _Selected);
}
#endif
