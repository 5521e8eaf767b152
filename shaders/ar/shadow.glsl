/* shader AR/Shadow
// A soft round shadow that fills a quad's uv square, for something that stands on a surface in the camera image.
tag Type Unlit
queue 2700
color _ShadowColor 0.16 0.09 0.12 0.6
float _Glossiness 0
blend srcalpha 1-srcalpha
zwrite off
cull off
*/
VARYING vec2 fromCentre;

#ifdef VERTEX
in vec4 inPosition;
in vec2 inUv0;
uniform mat4 _LocalToClip;

void main() {
    fromCentre = inUv0 * 2.0 - 1.0;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform vec4 _ShadowColor;
out vec4 result;

void main() { result = vec4(_ShadowColor.rgb, _ShadowColor.a * (1.0 - smoothstep(0.25, 1.0, length(fromCentre)))); }
#endif
