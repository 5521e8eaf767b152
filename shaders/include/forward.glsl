// A surface drawn straight into the picture, for blending by its alpha or not at all.
#include "include/surface.glsl"

#ifdef FRAGMENT
out vec4 result;

void main() {
    Layer layer = ShadeLayer(ReadSurface());
#if defined(PASS_PLASTIC) && defined(_ALPHABLEND_ON)
    // Triangles come in no order, so the far wall must be faint enough to pass for lying behind the near one.
    if (!gl_FrontFacing) layer = Layer(layer.body * 0.35, layer.reflection * 0.35);
#endif
    vec4 color = Flatten(layer);
    result = vec4(color.rgb / max(color.a, 1e-4), color.a);
#if defined(PASS_PLASTIC) && !defined(_ALPHABLEND_ON)
    result.a = 1.0;
#endif
}
#endif
