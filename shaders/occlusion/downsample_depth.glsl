/* shader Hidden/DownsampleDepth
// From the depth buffer to distances in front of the camera.
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainDepthTex;
uniform mat4 _CameraProjection;
uniform vec4 _TargetResolution;

void main() {
    // The very pixel that the occlusion pass will take this texel for.
    vec2 at = (floor(uv * _TargetResolution.xy + 0.01) + 0.5) / _TargetResolution.xy;
    result = vec4(ViewDistance(Fetch(_MainDepthTex, at).r, _CameraProjection));
}
#endif
