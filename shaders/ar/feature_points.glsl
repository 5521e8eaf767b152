/* shader AR/FeaturePoints
// Twinkling four-pointed stars. The second uv channel tells one star from another.
tag Type Unlit
queue 2650
color _TintColor 1 1 1 1
blend srcalpha 1-srcalpha
zwrite off
cull off
*/
VARYING vec2 fromCentre;

#ifdef VERTEX
in vec4 inPosition;
in vec2 inUv0;
in vec2 inUv1;
uniform mat4 _LocalToClip;
uniform float _Time;

void main() {
    float size = 0.75 + 0.25 * sin(_Time * 4.0 + dot(inUv1, vec2(37.0, 91.0)));
    fromCentre = (inUv0 * 2.0 - 1.0) / size;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform vec4 _TintColor;
out vec4 result;

void main() {
    vec2 root = sqrt(abs(fromCentre));
    float star = 1.0 - smoothstep(0.9, 1.15, root.x + root.y);
    float glow = 0.35 * (1.0 - smoothstep(0.0, 1.0, length(fromCentre)));
    result = vec4(_TintColor.rgb, _TintColor.a * max(star, glow));
}
#endif
