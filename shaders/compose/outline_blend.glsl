/* shader Hidden/DpBlend
keywords USE_LAYER3 USE_LAYER4 USE_OUTLINE
*/
#include "include/layers.glsl"
#include "include/outline.glsl"

#ifdef FRAGMENT
void main() {
    result = Compose(1.0);
#ifdef USE_OUTLINE
    result = Outlined(result);
#endif
}
#endif
