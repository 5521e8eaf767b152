// A photographer's studio that turns with the camera: one soft box as the key, a strip light for the rim, a bright
// ceiling and a dark floor. Only the ambient light is fixed in the world. Everything here is in view space.
#include "include/common.glsl"

uniform vec4 _ViewSpaceLightDir, _LightDirection, _LightColor;
uniform float _KeyLightWeight, _GLinearSpace, _PRoughness, _PMetallic;
uniform float _PLambertPower, _PLambertOffset, _PLVPower, _PLVOffset;
uniform float _PFresnelPower, _PF0, _PF90, _PReflectionSaturation, _PReflectionIntesity;
uniform float _PColorOffset, _PColorScale, _PColorScaleBlack, _PColorScalePower;

struct Surface {
    vec3 albedo;  // In linear light.
    float alpha;
    vec3 normal;
    vec3 toEye;
    float roughness;
    float metallic;
    float occlusion;
    float ambient;
    vec3 sheen;    // Scales the reflections.
    vec3 sparkle;  // Added to them.
};

/// Linear light, kept apart because clear plastic lets the body fade and not the reflections.
struct Shading {
    vec3 body;
    vec3 reflection;
};

const float StudioKeyStrength = 1.5;
const float Exposure = 0.53;
const vec3 RimLamp = vec3(0.9135, 0.203, -0.3525);

vec3 ToLinear(vec3 color) { return mix(color, color * color, _GLinearSpace); }

vec3 ToDisplay(vec3 light) { return mix(light, sqrt(light), _GLinearSpace); }

/// Brings bright light into 0..1 by its brightest channel, so that plastic in full light keeps its hue.
vec3 RolledOff(vec3 light) {
    const float knee = 0.75;
    float peak = max(light.r, max(light.g, light.b));
    float excess = max(peak - knee, 0.0);
    float rolled = min(peak, knee) + excess * (1.0 - knee) / (excess + 1.0 - knee);
    return max(light, 0.0) * (rolled / max(peak, 1e-4));
}

/// The direction towards the key light, and its strength.
vec4 KeyLight() {
#ifdef SCENE_LIGHT
    if (_LightDirection.w > 0.0) return _LightDirection * vec4(1.0, 1.0, 1.0, StudioKeyStrength);
#endif
    // Without a strength, the vector is the way the light travels, in the camera's own axes.
    vec4 given = _ViewSpaceLightDir;
    vec4 key = given.w > 0.0 ? given : vec4(-given.xy, given.z, StudioKeyStrength);
    return vec4(normalize(key.xyz + vec3(0.0, 0.0, 1e-5)), key.w);
}

vec3 KeyColor() {
#ifdef SCENE_LIGHT
    return ToLinear(_LightColor.rgb);
#else
    return vec3(1.0, 0.98, 0.94);
#endif
}

/// Close to pow(x, power) over 0..1 for the powers that lighting uses, at a fifth of the cost without a GPU.
float Falloff(float x, float power) {
    float root = x / (0.25 * power * (1.0 - x) + x + 1e-6);
    return root * root * root * root;
}

/// A lamp with rounded corners around `centre`. Blur spreads it and dims it alike.
float Lamp(vec3 ray, vec3 centre, vec2 halfSize, float blur) {
    vec3 across = normalize(vec3(centre.z, 1e-4, -centre.x));
    vec2 at = abs(vec2(dot(ray, across), dot(ray, cross(centre, across))));
    float corner = 0.6 * min(halfSize.x, halfSize.y);
    vec2 outside = at - halfSize + corner;
    float gap = length(max(outside, 0.0)) + min(max(outside.x, outside.y), 0.0) - corner;
    float spread = halfSize.x * halfSize.y / (halfSize.x * halfSize.y + 0.45 * blur * blur);
    return smoothstep(blur, -blur, gap) * smoothstep(0.0, 0.4, dot(ray, centre)) * spread;
}

/// The room without its lamps. The dark band under the horizon is what makes metal read as metal.
vec3 Room(vec3 ray, float blur) {
    float height = ray.y + 0.12 * ray.x + 0.3 * ray.z - 0.05;
    vec3 ceiling = mix(vec3(1.05, 1.03, 1.0), vec3(0.42, 0.52, 0.72), smoothstep(0.0, 0.75, height));
    vec3 ground = mix(vec3(0.04, 0.04, 0.06), vec3(0.6, 0.56, 0.54), smoothstep(0.1, 0.95, -height));
    vec3 room = mix(ground, ceiling, smoothstep(-blur, blur, height));
    room = mix(room, vec3(0.55), Saturate(0.7 * blur));
    return mix(vec3(Luminance(room)), room, _PReflectionSaturation);
}

/// `keyShare` is what the shadows leave of the key light.
Shading Shade(Surface surface, vec3 keyShare) {
    vec4 key = KeyLight();
    vec3 keyLight = KeyColor() * keyShare * key.w;
    vec3 normal = surface.normal;
    float grazing = 1.0 - Saturate(dot(normal, surface.toEye));
    float metallic = Saturate(surface.metallic + _PMetallic);

    // Dark colours are lifted, so that black keeps its shape.
    float darkness = Falloff(Saturate(1.0 - Luminance(surface.albedo)), _PColorScalePower * 5.0);
    vec3 albedo = surface.albedo * mix(_PColorScale, _PColorScaleBlack, darkness) + _PColorOffset;

    // Light that has scattered inside plastic comes out deeper in colour, so shade is rich and never grey.
    float wrapped = Saturate((dot(normal, key.xyz) + _PLambertOffset) / (1.0 + _PLambertOffset));
    vec3 direct = keyLight * (wrapped / (_PLambertPower * (1.0 - wrapped) + wrapped) * _KeyLightWeight);
    // A reflector beside the camera keeps faces bright.
    float ambient = surface.ambient * surface.occlusion * (1.16 - 0.34 * grazing);
    vec3 hue = albedo / max(max(albedo.r, albedo.g), max(albedo.b, 1e-3));
    vec3 diffuse = albedo * (direct + ambient * mix(vec3(1.02, 1.02, 1.06), hue, 0.3)) * Exposure;

    // The lamps stand close, so their reflections glide across a flat face and do not switch all of it at once.
    vec3 ray = normalize(reflect(-surface.toEye, normal) + vec3((ScreenUv() - 0.5) * vec2(0.5, 0.8), 0.0));
    float bend = length(fwidth(normal));
    // No sheet of metal is quite flat, and the bands that this gives it are what tells it from paint.
    float band = dot(gl_FragCoord.xy * _TargetSize.w, vec2(7.0, 9.0));
    float wave = smoothstep(0.0, 1.0, abs(fract(band) * 2.0 - 1.0)) - 0.5;
    ray.y += metallic * 0.4 * wave * Saturate(1.0 - 60.0 * bend);
    // Across a thin bevel a whole lamp falls within one pixel: blur it rather than let it flicker.
    float roughness = surface.roughness + _PRoughness;
    float blur = 0.02 + roughness * (0.35 + 1.2 * roughness) + 0.6 * bend;
    // Curves get the full glare. On a flat face it would wash the colour out.
    float glare = 0.3 + 0.7 * smoothstep(0.0, 0.012, bend);
    // The key's halo is wide enough for a bevel of any direction to catch, which draws a line of light along edges.
    float halo = Falloff(Saturate(dot(ray, key.xyz) * 0.5 + 0.5), 10.0) * (0.5 + 5.0 * smoothstep(0.02, 0.16, bend));
    // The soft box hangs a little higher and farther out than the light that it stands for, clear of a figure's eyes.
    vec3 softBox = normalize(key.xyz * vec3(1.25, 1.3, 0.75));
    vec3 lamps = keyLight * (15.0 * glare * Lamp(ray, softBox, vec2(0.29, 0.2), blur) + halo) +
                 vec3(3.6, 4.0, 4.8) * (glare * Lamp(ray, RimLamp, vec2(0.16, 0.55), blur + 0.05));
    vec3 room = Room(ray, blur) * surface.occlusion;

    float fresnel = mix(_PF0, _PF90, Falloff(grazing, _PFresnelPower)) * _PReflectionIntesity;
    float rim = Falloff(Saturate(grazing + _PLVOffset), _PLVPower * 0.6) * (0.6 + 0.4 * normal.y);
    vec3 coat = (lamps + room * (0.3 + 0.9 * grazing)) * fresnel * (1.0 - 0.9 * roughness);
    vec3 metal = albedo * (0.95 * room + 0.1 * lamps);

    Shading shading;
    shading.body = mix(diffuse + rim * 0.22 * (albedo + 0.25) * surface.occlusion, metal + 0.16 * diffuse, metallic);
    shading.reflection = coat * surface.sheen + surface.sparkle * keyLight;
    shading.reflection += lamps * (albedo + 0.3) * (0.075 * metallic);
    return shading;
}
