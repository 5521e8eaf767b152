/* shader Hidden/AdjustAlpha
// Writes alpha alone. As a blit it sets _Alpha everywhere; in place of a blending material it adds that one's coverage.
color _Color 1 1 1 1
texture _MainTex HAS_PICTURE
float _DstBlend 0
blend one [_DstBlend]
colormask 1
zwrite off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform float _Alpha, _DstBlend;

void main() {
    CutOut();
    // Clear plastic is drawn with both its walls, and covers more than its colour's alpha says.
    float coverage = _DstBlend > 0.0 ? mix(_Color.a, 1.0, 0.35 * _Color.a) : 1.0;
    result = vec4(0.0, 0.0, 0.0, _Alpha * coverage);
}
#endif
