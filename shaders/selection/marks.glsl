/* shader Hidden/DpTransparentOutline
// Adds the marks that include/outline.glsl reads, wherever nothing solid is in front.
texture _MainTex HAS_PICTURE
blend one one
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainDepthTex;
uniform float _Selected, _MarkY;

void main() {
    CutOut();
    if (gl_FragCoord.z > textureLod(_MainDepthTex, ScreenUv(), 0.0).r + 1e-6) discard;
    result = vec4(0.0, _MarkY, 1.0 - max(_Selected, _MarkY), _Selected);
}
#endif
