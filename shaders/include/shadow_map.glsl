uniform mat4 _ShadowView;
uniform mat4 _ShadowProj;
uniform vec4 _ShadowProjParams;

/// Where a world position lies in the shadow map, and its depth there.
vec3 ShadowCoordinates(vec4 world) { return (_ShadowProj * (_ShadowView * world)).xyz * 0.5 + 0.5; }

#ifdef FRAGMENT
uniform sampler2D _ShadowMap;
uniform sampler2D _ShadowColor;

bool IsInShadowMap(vec3 at) { return at.xy == clamp(at.xy, 0.0, 1.0); }

/// How far the nearest solid thing towards the light is, in the map's depth; 0 or less in the open.
float BlockerGap(vec3 at) {
    return IsInShadowMap(at) ? min(at.z, 1.0) - textureLod(_ShadowMap, at.xy, 0.0).r : 0.0;
}

/// What clear plastic leaves of the light.
vec3 ShadowTint(vec3 at) { return IsInShadowMap(at) ? textureLod(_ShadowColor, at.xy, 0.0).rgb : vec3(1.0); }
#endif
