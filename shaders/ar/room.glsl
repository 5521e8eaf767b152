/* shader AR/SimulatedRoom
// The playroom of the desktop's AR device. A vertex has a colour, and in uv.x a finish, numbered as in
// room_furniture.cpp. Positions are metres from the middle of the floor.
cull off
vector _Daylight 0 -1 0 0
*/
VARYING vec3 place;
VARYING vec3 normal;
VARYING vec3 paint;
flat VARYING int finish;

#ifdef VERTEX
in vec4 inPosition;
in vec3 inNormal;
in vec4 inColor;
in vec2 inUv0;
uniform mat4 _LocalToClip;

void main() {
    place = inPosition.xyz;
    normal = inNormal;
    paint = inColor.rgb;
    finish = int(inUv0.x + 0.5);
    gl_Position = _LocalToClip * inPosition;
}
#else
uniform vec4 _Daylight;
out vec4 result;

const int Boards = 1, Wallpaper = 2, Rug = 3, Wood = 4, Outdoors = 5;

float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(12.9, 78.2))) * 437.5); }
float Within(float edge, float x, float softness) { return 1.0 - smoothstep(edge - softness, edge + softness, x); }
float Disc(vec2 p, vec2 centre, float radius) { return Within(radius, distance(p, centre), 0.004); }
float Grain(vec2 p) { return sin(p.y * 110.0 + 4.0 * sin(p.x * 3.0 + p.y * 13.0) + 1.5 * sin(p.x * 8.0)); }

vec3 Floorboards(vec2 p) {
    vec2 board = vec2(p.x / 1.1 + Hash(vec2(floor(p.y / 0.16))), p.y / 0.16);
    vec2 toJoint = (0.5 - abs(fract(board) - 0.5)) * vec2(1.1, 0.16);
    float joint = Within(0.003, min(toJoint.x, toJoint.y), 0.003);
    return paint * (0.92 + 0.12 * Hash(floor(board)) + 0.015 * Grain(p) - 0.16 * joint);
}

vec3 Wall(vec2 p) {
    if (p.y < 0.09) return vec3(1.0, 0.98, 0.94);
    vec2 cell = p / 0.2;
    cell.x += 0.5 * mod(floor(cell.y), 2.0);
    return mix(paint, vec3(1.0, 0.99, 0.94), 0.6 * Within(0.09, length(fract(cell) - 0.5), 0.02));
}

vec3 RugRings(vec2 p) {
    float radius = distance(p, vec2(0.0, 0.8)), ring = abs(fract(radius / 0.24) - 0.5);
    return mix(paint, vec3(1.0, 0.95, 0.86), Within(0.14, ring, 0.02)) * (0.98 + 0.02 * sin(radius * 260.0));
}

vec3 Landscape(vec2 p) {
    vec3 color = mix(vec3(0.85, 0.95, 1.0), paint, smoothstep(1.0, 1.8, p.y));
    color = mix(color, vec3(1.0, 0.87, 0.35), Disc(p, vec2(-0.32, 1.68), 0.1));
    float cloud = Disc(p, vec2(0.17, 1.58), 0.06) + Disc(p, vec2(0.27, 1.61), 0.09) + Disc(p, vec2(0.38, 1.58), 0.06);
    color = mix(color, vec3(1.0), min(cloud, 1.0) * Within(-1.535, -p.y, 0.004));
    color = mix(color, vec3(0.62, 0.85, 0.5), Disc(p, vec2(0.4, 0.5), 0.75));
    return mix(color, vec3(0.45, 0.77, 0.42), Disc(p, vec2(-0.4, 0.35), 0.82));
}

void main() {
    vec3 n = normalize(normal), color = paint;
    if (finish == Boards) color = Floorboards(place.xz);
    if (finish == Wallpaper) color = Wall(vec2(abs(n.x) > 0.5 ? place.z : place.x, place.y));
    if (finish == Rug) color = RugRings(place.xz);
    if (finish == Wood) color *= 1.0 + 0.018 * Grain(place.xz);

    float sun = smoothstep(-0.5, 1.0, dot(n, -_Daylight.xyz));
    vec3 light = mix(vec3(0.72, 0.7, 0.78), vec3(1.04, 1.02, 0.97), sun);
    // Less light reaches the foot of a wall, and the floor along it.
    float toWall = 2.2 - max(abs(place.x), abs(place.z));
    light *= 1.0 - 0.2 * exp(-5.0 * length(vec2(toWall, place.y)));
    result = vec4(finish == Outdoors ? Landscape(place.xy) : color * light, 1.0);
}
#endif
