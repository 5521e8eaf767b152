float Saturate(float x) { return clamp(x, 0.0, 1.0); }
float Luminance(vec3 color) { return dot(color, vec3(0.21, 0.72, 0.07)); }
vec4 Premultiplied(vec4 color) { return vec4(color.rgb * color.a, color.a); }
vec4 Over(vec4 front, vec4 back) { return front + back * (1.0 - front.a); }

/// From a depth-buffer value to the distance in front of the camera, for either kind of projection.
float ViewDistance(float depth, mat4 projection) {
    float z = depth * 2.0 - 1.0;
    return (z * projection[3][3] - projection[3][2]) / (z * projection[2][3] - projection[2][2]);
}

#ifdef FRAGMENT
uniform vec4 _TargetSize;
vec2 ScreenUv() { return gl_FragCoord.xy * _TargetSize.zw; }
#endif
