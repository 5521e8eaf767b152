// What sets glitter, pearl and brushed steel apart. All are solid patterns in the mesh's own space and need no uvs.

uniform float _NoiseSizeCoeff, _NoiseDensity;
uniform vec4 _OMarkersN, _OMarkersT, _OpaColorN, _OpaColorT;

vec3 Hash(vec3 cell) {
    vec3 p = fract(cell * vec3(0.1031, 0.1137, 0.0973));
    p += dot(p, p.yxz + 19.19);
    return fract((p.xxy + p.yxx) * p.zyx);
}

/// Rises between the first two markers and falls between the last two.
float Band(float x, vec4 markers) {
    return smoothstep(markers.x, markers.y, x) * (1.0 - smoothstep(markers.z, markers.w, x));
}

/// Some cells of a skewed grid hold a tilted flake, which flashes when it mirrors the key light.
void AddFlakes(inout Surface surface, vec3 position, float cellsPerUnit, float strength) {
    vec3 grid = mat3(0.8, 0.36, -0.48, -0.6, 0.48, -0.64, 0.0, 0.8, 0.6) * position * (cellsPerUnit / _NoiseSizeCoeff);
    vec3 chance = Hash(floor(grid));
    float flake = step(fract(chance.x * 7.0 + chance.y * 3.0), _NoiseDensity);
    flake *= smoothstep(0.62, 0.36, length(fract(grid) - 0.5));
    vec3 facing = normalize(surface.normal + (chance - 0.5) * 2.2);
    float flash = smoothstep(0.55, 1.0, dot(facing, normalize(KeyLight().xyz + surface.toEye)));
    float brightness = flake * (0.06 + 1.6 * flash * flash) * strength;
    surface.sparkle += mix(surface.albedo, vec3(1.0), 0.3 + 0.6 * flash) * brightness;
    surface.albedo *= 1.0 - 0.18 * strength;
}

void ApplyFinish(inout Surface surface, vec3 position) {
#ifdef _GLITTER
    AddFlakes(surface, position, 30.0, 1.0);
#endif
#ifdef _OPALESCENT
    float facing = Saturate(dot(surface.normal, surface.toEye));
    float drift = 0.08 * sin(dot(position, vec3(2.3, 3.1, 1.7))) + 0.1 * surface.normal.x;
    vec4 wide = vec4(-0.25, -0.05, 0.05, 0.3);
    surface.albedo = mix(surface.albedo, _OpaColorN.rgb, 1.1 * _OpaColorN.a * Band(facing + drift, _OMarkersN + wide));
    surface.albedo = mix(surface.albedo, _OpaColorT.rgb, 0.9 * _OpaColorT.a * Band(facing - drift, _OMarkersT + wide));
    AddFlakes(surface, position, 40.0, 0.15);
#endif
#ifdef _BRUSHED
    float row = position.y * 60.0 / _NoiseSizeCoeff + position.z * 9.0;
    float streak = mix(Hash(vec3(floor(row))).x, Hash(vec3(floor(row) + 1.0)).x, fract(row)) - 0.5;
    streak *= Saturate(1.8 - fwidth(row));
    surface.albedo *= 1.0 + 0.3 * streak;
    surface.normal = normalize(surface.normal * vec3(1.0, 0.55, 1.0) + vec3(0.0, 0.1 * streak, 0.0));
#endif
}
