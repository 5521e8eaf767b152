/* shader Hidden/DpArrow
// Arrows keep their flat colour, whatever the light.
color _Color 1 1 1 1
texture _MainTex HAS_PICTURE
cull off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
void main() {
    CutOut();
    result = vec4(_Color.rgb, 1.0);
}
#endif
