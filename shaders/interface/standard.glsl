/* shader Interface/Standard
// The quads of a canvas: vertex colour times an optional picture, cut to a rounded shape and to a part of a turn.
tag Type Unlit
queue 3000
#include "include/state.header"
float _SrcBlend 5
float _DstBlend 10
float _ZWrite 0
float _CullMode 0
texture _MainTex
switch SHAPED _Shaped
keywords SWEPT
*/
VARYING vec2 uv;
VARYING vec4 tint;
VARYING vec2 point;       // From the shape's centre.
flat VARYING vec3 frame;  // Half the size, and the sweep.
flat VARYING vec3 edge;   // Corner radius, outline, softness.

#ifdef VERTEX
in vec4 inPosition;
in vec3 inNormal;
in vec4 inColor;
in vec2 inUv0;
in vec2 inUv1;
in vec2 inUv2;
in vec2 inUv3;
uniform mat4 _LocalToClip;

void main() {
    uv = inUv0;
    tint = inColor;
    point = inUv1;
    frame = vec3(inUv2, inUv3.x);
    edge = inNormal;
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform sampler2D _MainTex;
uniform float _Shaped;
out vec4 result;

/// Distances are negative inside.
float ShapeDistance() {
    vec2 fromCorner = abs(point) - frame.xy + edge.x;
    float outside = length(max(fromCorner, 0.0)) + min(max(fromCorner.x, fromCorner.y), 0.0) - edge.x;
    return edge.y > 0.0 ? abs(outside + edge.y * 0.5) - edge.y * 0.5 : outside;
}

float SweptDistance(float shape) {
    float angle = frame.z * 6.2831853;
    vec2 end = vec2(sin(angle), cos(angle));
    float beforeStart = -point.x, pastEnd = point.x * end.y - point.y * end.x;
    float swept = max(shape, frame.z < 0.5 ? max(beforeStart, pastEnd) : min(beforeStart, pastEnd));

    // An arc of a ring gets round ends.
    if (edge.y <= 0.0 || edge.x < max(frame.x, frame.y) * 0.99) return swept;
    float middle = edge.x - edge.y * 0.5;
    return min(swept, min(distance(point, vec2(0.0, middle)), distance(point, end * middle)) - edge.y * 0.5);
}

void main() {
    // The bias picks the sharper of the two nearest levels. Without a picture this samples white, which leaves the
    // tint as it is: one program for quads with and without pictures costs the driver less than two.
    result = tint * texture(_MainTex, uv, -0.5);
    // A switch rather than a keyword, for the same reason: shaped and plain quads share the program.
    if (_Shaped == 0.0) return;
    float outside = ShapeDistance();
#ifdef SWEPT
    outside = SweptDistance(outside);
#endif
    float pixel = length(vec2(dFdx(point.x), dFdy(point.x)));
    float coverage = clamp(0.5 - outside / (pixel + 2.0 * edge.z), 0.0, 1.0);
    result.a *= edge.z > 0.0 ? smoothstep(0.0, 1.0, coverage) : coverage;
}
#endif
