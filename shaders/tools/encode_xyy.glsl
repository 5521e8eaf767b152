/* shader Hidden/EncodeXyy
// Turns surroundings into a panorama: chromaticity in red and green, and 1 - exp(-luminance) in blue.
// The first pass reads a panorama. The second reads the faces of a cube side by side: +x, -x, +y, -y, +z, -z.
pass PANORAMA
pass CUBE
*/
#include "include/blit.glsl"

#ifdef FRAGMENT
vec2 CubeUv(vec2 at) {
    float polar = (1.0 - at.y) * 3.14159265, azimuth = at.x * 6.2831853;
    vec3 ray = vec3(sin(polar) * cos(azimuth), cos(polar), sin(polar) * sin(azimuth)), size = abs(ray);
    vec3 face;
    if (size.x >= max(size.y, size.z)) {
        face = vec3(vec2(-ray.z * sign(ray.x), ray.y) / size.x, ray.x > 0.0 ? 0.0 : 1.0);
    } else if (size.y >= size.z) {
        face = vec3(vec2(ray.x, -ray.z * sign(ray.y)) / size.y, ray.y > 0.0 ? 2.0 : 3.0);
    } else {
        face = vec3(vec2(ray.x * sign(ray.z), ray.y) / size.z, ray.z > 0.0 ? 4.0 : 5.0);
    }
    return vec2((face.x * 0.499 + 0.5 + face.z) / 6.0, face.y * 0.5 + 0.5);
}

void main() {
#ifdef PASS_CUBE
    vec3 color = Fetch(_Source, CubeUv(uv)).rgb;
#else
    vec3 color = texture(_Source, uv).rgb;
#endif
    vec3 xyz = mat3(0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505) * color;
    result = vec4(xyz.xy / max(xyz.x + xyz.y + xyz.z, 1e-6), 1.0 - exp(-xyz.y), 1.0);
}
#endif
