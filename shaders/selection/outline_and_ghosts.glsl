/* shader Hidden/ODROutline
// The ghost layers come faded already.
keywords USE_GHOSTS USE_LAYER3 USE_LAYER4
*/
#include "include/layers.glsl"
#include "include/outline.glsl"

#ifdef FRAGMENT
void main() {
#ifdef USE_GHOSTS
    result = Outlined(Compose(1.0));
#else
    result = Outlined(Fetch(_MainTex, uv));
#endif
}
#endif
