/* shader Hidden/LTOutline
smooth _Source
*/
#include "include/outline.glsl"

#ifdef FRAGMENT
void main() { result = Outlined(Fetch(_Source, uv)); }
#endif
