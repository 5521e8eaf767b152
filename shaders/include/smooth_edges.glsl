// Takes the steps out of the edges of _Source: finds the edge through a pixel, follows it both ways to the ends of its
// step, and samples as far across it as a straight line between those ends would cover.
#include "include/blit.glsl"

#ifdef FRAGMENT
/// Alpha counts too, or a black figure would have no edge against nothing.
float Tone(vec4 color) { return dot(color, vec4(0.3, 0.45, 0.15, 0.3)); }
float ToneAt(vec2 at) { return Tone(Fetch(_Source, at)); }

vec4 SmoothEdges(vec2 at) {
    vec2 texel = _SourceSize.zw;
    vec4 color = Fetch(_Source, at);
    float centre = Tone(color);
    vec2 ahead = vec2(ToneAt(at + vec2(texel.x, 0.0)), ToneAt(at + vec2(0.0, texel.y)));
    vec2 behind = vec2(ToneAt(at - vec2(texel.x, 0.0)), ToneAt(at - vec2(0.0, texel.y)));
    vec2 contrast = max(abs(ahead - centre), abs(behind - centre));
    if (max(contrast.x, contrast.y) < 0.06) return color;

    vec2 bend = abs(ahead + behind - 2.0 * centre) + 0.5 * contrast;
    vec2 axis = bend.x > bend.y ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    float rise = dot(ahead, axis) - centre, fall = dot(behind, axis) - centre;
    float jump = abs(rise) > abs(fall) ? rise : fall;
    vec2 across = axis * texel * (abs(rise) > abs(fall) ? 1.0 : -1.0);
    vec2 along = axis.yx * texel;

    // On the border between the two rows, the tone stays halfway until the step ends.
    vec2 border = at + 0.5 * across;
    float halfway = centre + 0.5 * jump;
    vec2 reach = vec2(0.0), ends = vec2(0.0), going = vec2(1.0);
    for (float stride = 1.0; stride < 4.5 && going.x + going.y > 0.0; stride += 0.75) {
        reach += going * stride;
        vec2 found = vec2(ToneAt(border - along * reach.x), ToneAt(border + along * reach.y)) - halfway;
        ends = mix(ends, found, going);
        going *= step(abs(found), vec2(0.25 * abs(jump)));
    }

    // Only the half of the step towards the end at which the other side takes over is blended.
    float nearerEnd = reach.x < reach.y ? ends.x : ends.y;
    float cover = nearerEnd * jump > 0.0 ? 0.5 - (min(reach.x, reach.y) - 0.5) / (reach.x + reach.y - 1.0) : 0.0;
    float lone = Saturate(abs(dot(ahead + behind, vec2(0.25)) - centre) / max(contrast.x, contrast.y));
    return Fetch(_Source, at + across * max(cover, 0.55 * lone * lone + 0.08 * lone));
}
#endif
