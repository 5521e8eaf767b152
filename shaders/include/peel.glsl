// One layer of clear surfaces: the nearest that lie behind the layer before and in front of everything solid.
#include "include/surface.glsl"

#ifdef FRAGMENT
// Occlusion leaves _MainDepthTex at a coarse copy, which would give clear plastic a stepped edge against solid plastic.
uniform sampler2D _OpaqueDepthTex;
uniform sampler2D _PrevDepthTex, _Depth0Tex, _NormalTex;
uniform float _Alpha;

layout(location = 0) out vec4 result;
#ifdef FIRST_LAYER
layout(location = 1) out vec4 reflection;
#endif

/// A few steps of a 24-bit depth buffer.
const float DepthTolerance = 3e-7;

/// Where the far wall of the piece is known, thick plastic is deeper in colour and that wall glints through it.
void LookThrough(inout Layer layer, Surface surface, vec2 at) {
    vec4 farWall = textureLod(_NormalTex, at, 0.0);
    float thickness = ViewDistance(textureLod(_Depth0Tex, at, 0.0).r, _Projection) + viewPosition.z;
    if (farWall.a < 0.5 || thickness < 0.0) return;

    float alpha = max(layer.body.a, 1e-3);
    layer.body *= mix(alpha, 1.0, 0.35 * alpha * thickness / (thickness + 0.6)) / alpha;
    vec3 inside = -(farWall.xyz * 2.0 - 1.0);
    float glint = Lamp(reflect(-surface.toEye, inside), KeyLight().xyz, vec2(0.3, 0.24), 0.22);
    float edge = 1.0 - Saturate(inside.z);
    layer.reflection += mix(sqrt(surface.albedo), vec3(1.0), 0.3) * (0.5 * glint + 0.22 * edge * edge) * (1.0 - alpha);
}

void main() {
    vec2 at = ScreenUv();
    Surface surface = ReadSurface();
    Layer layer = ShadeLayer(surface);

    if (gl_FragCoord.z > textureLod(_OpaqueDepthTex, at, 0.0).r - DepthTolerance) discard;
#ifdef FIRST_LAYER
#ifdef PASS_PLASTIC
    LookThrough(layer, surface, at);
#endif
    result = layer.body;
    reflection = vec4(layer.reflection * _Alpha, 0.0);
#else
    if (gl_FragCoord.z < textureLod(_PrevDepthTex, at, 0.0).r + DepthTolerance) discard;
    layer.reflection *= _Alpha;
    result = Flatten(layer);
#endif
}
#endif
