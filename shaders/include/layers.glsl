// Lays the peeled layers over the solid picture. Every picture here has its alpha multiplied in.
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex, _Layer0Tex, _Layer1Tex, _Layer2Tex, _Layer3Tex, _R0Tex;

vec4 Layers() {
    vec4 layers = Over(Fetch(_Layer0Tex, uv), Fetch(_Layer1Tex, uv));
#ifdef USE_LAYER3
    layers = Over(layers, Fetch(_Layer2Tex, uv));
#endif
#ifdef USE_LAYER4
    layers = Over(layers, Fetch(_Layer3Tex, uv));
#endif
    return layers;
}

vec4 Compose(float opacity) { return Over(Over(Fetch(_R0Tex, uv), Layers()) * opacity, Fetch(_MainTex, uv)); }
#endif
