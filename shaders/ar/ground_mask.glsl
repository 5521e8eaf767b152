/* shader AR/GroundMask
// Dots on a detected plane, within a sphere that the global values place and size.
tag Type Unlit
queue 2600
color _DotColor 1 1 1 0.85
float _DotSpacing 0.045
global _MaskOriginPosition 0 0 0 0
global _MaskRadius 0
global _MaskRadiusMult 0
global _MaskSoftness 0
blend srcalpha 1-srcalpha
zwrite off
cull off
*/
VARYING vec3 world;

#ifdef VERTEX
in vec4 inPosition;
uniform mat4 _LocalToClip;
uniform mat4 _LocalToWorld;

void main() {
    world = (_LocalToWorld * inPosition).xyz;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform vec4 _DotColor;
uniform float _DotSpacing;
uniform vec4 _MaskOriginPosition;
uniform float _MaskRadius;
uniform float _MaskRadiusMult;
uniform float _MaskSoftness;
out vec4 result;

void main() {
    vec2 grid = world.xz / _DotSpacing;
    float pixel = max(length(fwidth(grid)) * 0.5, 1e-4);
    grid.x += 0.5 * mod(floor(grid.y), 2.0);

    // A surface above or below the origin's own has no share in the mask.
    vec3 offset = (world - _MaskOriginPosition.xyz) * vec3(1.0, 8.0, 1.0);
    float radius = _MaskRadius * _MaskRadiusMult, inside = radius - length(offset);
    if (inside <= 0.0) discard;

    float size = mix(0.05, 0.15, inside / radius);
    float dots = 1.0 - smoothstep(size - pixel, size + pixel, length(fract(grid) - 0.5));
    float fade = smoothstep(0.0, max(_MaskSoftness, 1e-4), inside);
    result = vec4(_DotColor.rgb, _DotColor.a * fade * max(dots, 0.1));
}
#endif
