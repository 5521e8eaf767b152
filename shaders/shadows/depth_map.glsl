/* shader Hidden/ShadowMap
// The light's camera is orthographic, so this depth is linear.
texture _MainTex HAS_PICTURE
cull off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
void main() {
    CutOut();
    result = vec4(gl_FragCoord.z);
}
#endif
