#pragma once

#include <vector>

namespace Kiro {

/// A cubic curve through keys in ascending time. It holds its first and last value outside them.
struct Curve {
    struct Key {
        float time = 0, value = 0, inSlope = 0, outSlope = 0;
    };
    std::vector<Key> keys;

    /// The three usual ways from (0, 0) to (1, 1).
    static Curve Linear() { return {{{0, 0, 1, 1}, {1, 1, 1, 1}}}; }
    static Curve EaseInOut() { return {{{0, 0}, {1, 1}}}; }
    static Curve EaseOut() { return {{{0, 0, 3, 3}, {1, 1}}}; }

    float Evaluate(float time) const;
};

}  // namespace Kiro
