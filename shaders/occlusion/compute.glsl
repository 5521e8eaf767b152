/* shader Hidden/SSAO_ComputeAO
// How much of the sky each point sees, from neighbours that rise above its tangent plane.
//   _SSAOArea     half the reach, in world units       _SSAORadius   the least reach, as a share of the view's height
//   _SSAOFalloff  how steep a neighbour must be, as a sine, before it counts
global _Viewport 0 0 1 1
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainDepthTex, _RandomTexture;
uniform mat4 _CameraProjection;
uniform vec4 _Viewport, _TargetResolution;
uniform float _SSAOFactor, _SSAORadius, _SSAOFalloff, _SSAOArea;

const int Taps = 8;
const float GoldenAngle = 2.3999632;

vec3 ViewPosition(vec2 texel) {
    vec2 at = (texel + 0.5) * _TargetSize.zw;
    float away = Fetch(_MainDepthTex, at).r;
    vec2 pixel = (floor(at * _TargetResolution.xy + 0.01) + 0.5) / _TargetResolution.xy;
    vec2 clip = (pixel - _Viewport.xy) / _Viewport.zw * 2.0 - 1.0;
    float scale = mix(away, 1.0, _CameraProjection[3][3]);
    return vec3(clip * scale / vec2(_CameraProjection[0][0], _CameraProjection[1][1]), -away);
}

/// Of the two neighbours, the one that is more likely on the same surface.
vec3 Slope(vec3 centre, vec2 texel, vec2 direction) {
    vec3 ahead = ViewPosition(texel + direction) - centre, behind = centre - ViewPosition(texel - direction);
    return abs(ahead.z) < abs(behind.z) ? ahead : behind;
}

void main() {
    vec2 texel = floor(gl_FragCoord.xy);
    vec3 centre = ViewPosition(texel);
    vec3 normal = normalize(cross(Slope(centre, texel, vec2(1.0, 0.0)), Slope(centre, texel, vec2(0.0, 1.0))));

    // Texels that one world unit spans here.
    float scale = mix(-centre.z, 1.0, _CameraProjection[3][3]);
    vec2 viewTexels = _Viewport.zw * _TargetSize.xy;
    vec2 unit = 0.5 * vec2(_CameraProjection[0][0], _CameraProjection[1][1]) * viewTexels / scale;
    float reach = clamp(2.0 * _SSAOArea, _SSAORadius * viewTexels.y / unit.y + 1e-6, 0.1 * viewTexels.y / unit.y);

    // Each texel of a 3 x 3 tile turns and stretches the spiral differently; the blur then gathers them.
    float turn = mod(texel.x, 3.0) + 3.0 * mod(texel.y + texel.x, 3.0);
    float angle = 6.2831853 * (turn / 9.0 + Fetch(_RandomTexture, fract((texel + 0.5) / 64.0)).r);
    vec2 direction = vec2(cos(angle), sin(angle));
    mat2 advance = mat2(cos(GoldenAngle), sin(GoldenAngle), -sin(GoldenAngle), cos(GoldenAngle));

    float hidden = 0.0;
    for (int i = 0; i < Taps; ++i) {
        float share = (float(i) + 0.5 + fract(turn * 0.37)) / float(Taps + 1);
        vec2 neighbour = floor(texel + 0.5 + direction * unit * (reach * share));
        vec3 towards = ViewPosition(clamp(neighbour, vec2(0.0), _TargetSize.xy - 1.0)) - centre;
        float squared = dot(towards, towards);
        float rise = dot(towards, normal) * inversesqrt(squared + 1e-3 * reach * reach);
        hidden += max(rise - 0.05 - _SSAOFalloff, 0.0) * Saturate(1.0 - squared / (5.0 * reach * reach));
        direction = advance * direction;
    }
    result = vec4(vec3(1.0 - Saturate(3.3 * _SSAOFactor * hidden / float(Taps))), 1.0);
}
#endif
