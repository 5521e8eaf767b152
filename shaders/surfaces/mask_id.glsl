/* shader Unlit/UnlitTextureWriteMaskId
// Writes the mask that include/clip.glsl reads. What has no mark leaves the mask alone.
texture _MainTex
float _Mark 0
cull off
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
uniform float _Mark;

void main() {
    if (_Mark <= 0.0) discard;
    // Without a picture this samples white and cuts nothing: one program either way.
    if (texture(_MainTex, uv).a < 0.5) discard;
    result = vec4(_Mark, 0.0, 0.0, 1.0);
}
#endif
