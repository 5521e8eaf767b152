/* shader Hidden/DpBlendGhosts
// Scales the layer of ghosts in the target: by _Alpha, by whether it is in view, or by both.
//   _Depth1Tex  the layer's own depth    _MainDepthTex  what hides it    _Depth0Tex  clear plastic, which only dims it
blend zero srccolor
pass FADE
pass HIDE
pass FADE_AND_HIDE
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainDepthTex, _Depth0Tex, _Depth1Tex;
uniform float _Alpha;

void main() {
    float share = 1.0;
#ifndef PASS_HIDE
    share *= _Alpha;
#endif
#ifndef PASS_FADE
    float depth = Fetch(_Depth1Tex, uv).r;
    share *= depth < Fetch(_MainDepthTex, uv).r ? (depth <= Fetch(_Depth0Tex, uv).r ? 1.0 : 0.5) : 0.0;
#endif
    result = vec4(share);
}
#endif
