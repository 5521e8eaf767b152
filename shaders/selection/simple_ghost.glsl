/* shader Hidden/LTGhost
// Gives clear ghosts the coverage that they do not write themselves, and a depth that lets only their near side draw.
colormask 1
offset 1
*/
#include "include/silhouette.glsl"

#ifdef FRAGMENT
void main() { result = vec4(1.0); }
#endif
