/* shader Hidden/FirstLayerDepthShader
// Depth and normal of the nearest inside wall of clear plastic, from which the first layer knows its thickness.
cull front
*/
VARYING vec3 viewNormal;

#ifdef VERTEX
in vec4 inPosition;
in vec3 inNormal;
uniform mat4 _LocalToClip, _NormalToView;

void main() {
    viewNormal = mat3(_NormalToView) * inNormal;
    gl_Position = _LocalToClip * inPosition;
}
#else
out vec4 result;

void main() { result = vec4(normalize(viewNormal) * 0.5 + 0.5, 1.0); }
#endif
