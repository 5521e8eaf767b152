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

    vec3 inside = -(farWall.xyz * 2.0 - 1.0), color = sqrt(surface.albedo);
    float slant = 1.0 - Saturate(dot(inside, surface.toEye));
    float density = layer.body.a * (0.22 * thickness / (thickness + 0.6) + 0.5 * slant * slant);
    float glint = 0.75 * Lamp(reflect(-surface.toEye, inside), KeyLight().xyz, vec2(0.34, 0.28), 0.3);
    vec4 wall = Premultiplied(vec4(surface.albedo * (0.62 + 0.3 * inside.y), density));
    layer.body = Over(vec4(mix(color, vec3(1.0), 0.55), 1.0) * glint * (1.0 - layer.body.a), Over(layer.body, wall));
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
    reflection = layer.reflection * _Alpha;
#else
    if (gl_FragCoord.z < textureLod(_PrevDepthTex, at, 0.0).r + DepthTolerance) discard;
    result = Flatten(layer);
#endif
}
#endif
