// Both stages of a lit surface, up to its shading. The pass says which kind it is: PLASTIC, PRINT or UNLIT.
#include "include/clip.glsl"

#if defined(_GLITTER) || defined(_BRUSHED) || defined(_OPALESCENT)
#define HAS_GRAIN
#endif

VARYING vec3 viewPosition;
VARYING vec3 viewNormal;
VARYING vec2 uv;
#ifdef PASS_UNLIT
VARYING vec4 vertexColor;
#else
VARYING float bakedOcclusion;
VARYING float ambient;
#endif
#ifdef HAS_GRAIN
VARYING vec3 localPosition;
#endif
#ifdef USE_SHADOWS
#include "include/shadow_map.glsl"
VARYING vec3 shadowPosition;
#endif

uniform mat4 _Projection;

#ifdef VERTEX
in vec4 inPosition;
in vec3 inNormal;
in vec4 inColor;
in vec2 inUv0;
uniform mat4 _LocalToWorld, _LocalToView, _LocalToClip, _NormalToView;
uniform mat4 _WorldToView;
uniform float _ExtrusionFactor, _SH[9];
invariant gl_Position;

float Harmonics(vec3 n) {
    return 0.282095 * _SH[0] + 0.488603 * (_SH[2] * n.z - _SH[1] * n.y - _SH[3] * n.x) +
           1.092548 * (_SH[4] * n.x * n.y - _SH[5] * n.y * n.z - _SH[7] * n.x * n.z) +
           0.315392 * _SH[6] * (3.0 * n.z * n.z - 1.0) + 0.546274 * _SH[8] * (n.x * n.x - n.y * n.y);
}

void main() {
    vec4 position = inPosition;
#if defined(PASS_PRINT) || defined(USE_DECO_OFFSET)
    // A print floats a hair above the plastic that it lies on.
#ifdef EXTRUDE_ALONG_VIEW
    position.xyz += normalize(vec3(0.0, 0.0, 1.0) * mat3(_NormalToView)) * _ExtrusionFactor;
#else
    position.xyz += inNormal * _ExtrusionFactor;
#endif
#endif
    gl_Position = _LocalToClip * position;
    viewPosition = (_LocalToView * position).xyz;
    viewNormal = mat3(_NormalToView) * inNormal;
    viewNormal *= inversesqrt(dot(viewNormal, viewNormal) + 1e-20);
    uv = inUv0;
#ifdef PASS_UNLIT
    vertexColor = inColor;
#else
    bakedOcclusion = inColor.r;
    ambient = max(Harmonics(viewNormal * mat3(_WorldToView)), 0.0);
#endif
#ifdef HAS_GRAIN
    localPosition = inPosition.xyz;
#endif
#ifdef USE_SHADOWS
    shadowPosition = ShadowCoordinates(_LocalToWorld * vec4(position.xyz + inNormal * 0.03, 1.0));
#endif
}

#else
#include "include/lighting.glsl"
#include "include/finishes.glsl"

uniform vec4 _Color, _SpecColor, _FoilColor;
uniform sampler2D _MainTex, _PaintMap, _BumpMap;
uniform float _BumpFactor, _Glossiness, _Metallic, _SpecSelector, _Cutoff, _Mark;
uniform float _ColorOnBothSides;  // The switch COLOR_ON_BOTH_SIDES, for a shader that does not define it.

/// Prints are read from a slightly finer level than the distance asks for, which keeps their lines crisp.
const float PrintSharpening = -0.5;

/// Meshes carry no tangents, so the frame of the map comes from the slopes of position and uv across the pixel.
vec3 Bumped(vec3 normal) {
    vec3 alongY = cross(dFdy(viewPosition), normal), alongX = cross(normal, dFdx(viewPosition));
    vec3 tangent = alongY * dFdx(uv.x) + alongX * dFdy(uv.x);
    vec3 bitangent = alongY * dFdx(uv.y) + alongX * dFdy(uv.y);
    float scale = inversesqrt(max(dot(tangent, tangent), dot(bitangent, bitangent)) + 1e-30);
    vec2 tilt = (texture(_BumpMap, uv).xy * 2.0 - 1.0) * _BumpFactor;
    return normalize(normal + (tangent * tilt.x + bitangent * tilt.y) * scale);
}

Surface ReadSurface() {
    ClipToMark(_Mark);

    Surface surface;
    surface.normal = viewNormal * inversesqrt(dot(viewNormal, viewNormal) + 1e-20) * (gl_FrontFacing ? 1.0 : -1.0);
    surface.toEye = normalize(mix(-viewPosition, vec3(0.0, 0.0, 1.0), _Projection[3][3]));
    surface.roughness = (1.0 - _Glossiness) * (1.0 - 0.3 * _SpecSelector);
    surface.metallic = _Metallic;
    surface.sheen = _SpecColor.rgb;
    surface.sparkle = vec3(0.0);
#ifndef PASS_UNLIT
    surface.occlusion = bakedOcclusion;
    surface.ambient = ambient;
#endif
    vec4 color = _Color;

#if defined(PASS_UNLIT)
    color *= texture(_MainTex, uv) * vertexColor;
    if (color.a < 0.5 / 255.0) discard;
#elif defined(PASS_PRINT)
    color *= texture(_MainTex, uv, PrintSharpening);
    if (color.a < _Cutoff) discard;
#ifndef COLOR_ON_BOTH_SIDES
    if (!gl_FrontFacing && _ColorOnBothSides == 0.0) color.rgb = vec3(0.95);
#endif
#ifdef _SPECULARHIGHLIGHTS_OFF
    surface.sheen *= 0.3;  // Ink is duller than the plastic under it, and must stay readable.
#endif
#ifdef FOIL_EFFECT
    surface.sheen *= _FoilColor.rgb * 2.0;
#endif
#else
#if defined(_NORMALMAP) && defined(HAS_BUMP)
    surface.normal = Bumped(surface.normal);
#endif
#ifdef HAS_PAINT
    vec4 paint = texture(_PaintMap, uv, PrintSharpening);
#ifdef USE_DECO_OFFSET
    if (paint.a < _Cutoff) discard;
#endif
    color = mix(color, vec4(paint.rgb, 1.0), paint.a);
#endif
#endif

    surface.albedo = ToLinear(color.rgb);
    surface.alpha = color.a;
#ifdef HAS_GRAIN
    ApplyFinish(surface, localPosition);
#endif
    return surface;
}

vec3 KeyShare() {
#ifdef USE_SHADOWS
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = (vec2(i & 1, i >> 1) - 0.5) * 0.003;
        lit += step(BlockerGap(shadowPosition + vec3(offset, 0.0)), 0.002);
    }
    return vec3(lit * 0.25);
#else
    return vec3(1.0);
#endif
}

/// Display values with alpha multiplied in: the surface's own colour, and the reflections that lie over it.
struct Layer {
    vec4 body;
    vec4 reflection;
};

vec4 Flatten(Layer layer) { return Over(layer.reflection, layer.body); }

Layer ShadeLayer(Surface surface) {
#ifdef PASS_UNLIT
    return Layer(Premultiplied(vec4(ToDisplay(surface.albedo), surface.alpha)), vec4(0.0));
#else
    Shading shading = Shade(surface, KeyShare());
    float alpha = surface.alpha;
#ifdef PASS_PLASTIC
    // Clear plastic glows where light passes straight through. Along rims and bevels there is more of it in the way,
    // so there it is denser and deeper in colour, which is what draws its shape.
    float clearness = Saturate((1.0 - alpha) * 2.5);
    float grazing = 1.0 - abs(dot(surface.normal, surface.toEye));
    float dense = Saturate(1.1 * grazing * grazing + 2.5 * length(fwidth(surface.normal))) * clearness;
    vec3 glowing = shading.body + surface.albedo * 0.2 * clearness;
    shading.body = mix(glowing, shading.body * (0.12 + 0.62 * surface.albedo), dense);
    shading.reflection *= 1.0 + 1.2 * clearness;
    alpha = mix(alpha, 1.0, 0.8 * dense * Saturate(alpha * 4.0));
#endif
    // A reflection hides as much of what is behind the surface as it is bright.
    vec3 rolled = RolledOff(shading.body);
    vec3 body = ToDisplay(rolled), lit = ToDisplay(mix(rolled, vec3(1.0), min(shading.reflection, 1.0)));
    vec3 gain = (lit - body) / max(1.0 - body, 0.1);
    float glare = Saturate(max(gain.r, max(gain.g, gain.b)));
#ifdef PASS_PRINT
    glare *= alpha;
#endif
    vec4 own = vec4(body * alpha, alpha);
    return Layer(own, vec4(lit * mix(alpha, 1.0, glare) - own.rgb * (1.0 - glare), glare));
#endif
}
#endif
