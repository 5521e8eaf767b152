/* shader Bricks/Decoration
// A print, a sticker or a face. It is drawn after the plastic, so that its soft edges blend into it.
tag Type Decoration
queue 2450
#include "include/surface.header"
#include "include/state.header"
float _SrcBlend 5
float _DstBlend 10
float _SpecularHighlights 1
pass PRINT
*/
#include "include/forward.glsl"
