// Keeps a figure within its card. The mask holds each card's mark in red; a white mask lets everything through.
#include "include/common.glsl"

#ifdef FRAGMENT
uniform sampler2D _MarkTex;
#ifdef CLIP_SWITCHED
uniform float _Clipping;  // A shader that defines CLIP_SWITCHED takes USE_CLIP as the switch of this float.
#endif

void ClipToMark(float mark) {
#ifdef CLIP_SWITCHED
    if (_Clipping == 0.0) return;
#endif
#if defined(USE_CLIP) || defined(CLIP_SWITCHED)
    vec4 mask = textureLod(_MarkTex, ScreenUv(), 0.0);
    if (mark > 0.0 && mask.g < 0.5 && abs(mask.r - mark) > 0.75 / 255.0) discard;
#endif
}

void ClipToAnyMark() {
#ifdef USE_CLIP
    if (textureLod(_MarkTex, ScreenUv(), 0.0).a < 0.5) discard;
#endif
}
#endif
