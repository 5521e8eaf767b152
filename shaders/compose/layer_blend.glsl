/* shader Hidden/EopBlend
// With BLEND_BACKGROUND the pass sets _DstBlend too, and the picture goes over what the target holds.
keywords USE_LAYER3 USE_LAYER4 KEEP_ALPHA BLEND_BACKGROUND USE_CLIP
float _DstBlend 0
blend one [_DstBlend]
pass LAYERS
pass SOLID
*/
#include "include/layers.glsl"
#include "include/clip.glsl"

#ifdef FRAGMENT
uniform float _Alpha;

void main() {
    ClipToAnyMark();
#ifdef PASS_LAYERS
    result = Compose(_Alpha);
#else
    result = Fetch(_MainTex, uv);
#endif
#ifndef KEEP_ALPHA
    result.a = 1.0;
#endif
}
#endif
