/*
 * Turns a few control points into dense outlines and cuts outlines into triangles. A trace first
 * moves the corners inwards if asked to, then either runs a spline through them or replaces each
 * corner by an arc whose radius is the corner's z. The code counts counterclockwise as positive:
 * such an outline has a positive area, a positive inset shrinks it, and the triangulation expects
 * it.
 */
#include "content/tool/geometry/curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Content {

namespace {

// Keeps divisors away from zero, so that two equal points give a zero direction and not NaN.
constexpr float Tiny = 1e-6f;

// Positive when b points to the left of a: (1, 0) and (0, 1) give 1.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Direction(Vector2 from, Vector2 to) { return (to - from) / std::max(glm::distance(from, to), Tiny); }

/// Moves every edge to its left and keeps its direction.
std::vector<Vector4> Inset(const std::vector<Vector4>& corners, float distance) {
    auto moved = corners;
    const std::size_t count = corners.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 in = Direction(corners[(i + count - 1) % count], corners[i]);
        const Vector2 out = Direction(corners[i], corners[(i + 1) % count]);
        // Turned a quarter to the left, this moves a corner so that both its edges shift by the
        // distance. At a right angle from (1, 0) to (0, 1), a distance of 1 gives (1, 1) and so a
        // move of (-1, 1). The lower limit keeps sharp spikes from moving further than about 6.3
        // times the distance.
        const Vector2 mitre = (in + out) * distance / std::max(1 + glm::dot(in, out), 0.05f);
        // The radius changes with the move, so that the arcs keep a common centre. An inset of 0.1
        // turns a radius of 0.3 into 0.2 at a left turn and 0.4 at a right turn.
        moved[i] += Vector4(-mitre.y, mitre.x, Cross(in, out) > 0 ? -distance : distance, 0);
        moved[i].z = std::max(moved[i].z, 0.004f);
    }
    return moved;
}

}  // namespace

// Passes through every point, with `steps` samples to a span. Four points at 5 steps give 20
// samples when closed and 16 when open, where the last point is added at the end. An open curve
// needs at least one point.
std::vector<Vector4> Spline(const std::vector<Vector4>& points, bool closed, int steps) {
    const int count = int(points.size());
    // A closed curve wraps round, also for an index of -1; an open one repeats its end points,
    // which gives the outer spans a length of zero.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    const auto length = [&](int i) { return glm::distance(Vector3(at(i)), Vector3(at(i + 1))); };
    // Each neighbouring span counts by the other's length, so that uneven spacing makes no loops.
    const auto tangent = [&](int i) {
        const float before = length(i - 1), after = length(i);
        const Vector4 in = (at(i) - at(i - 1)) / std::max(before, Tiny);
        const Vector4 out = (at(i + 1) - at(i)) / std::max(after, Tiny);
        // With spans of 1 before and 3 after, the shorter one weighs three times as much. At an
        // open end one of the two differences is zero, so the sum leaves the other alone.
        return before < Tiny || after < Tiny ? in + out : (in * after + out * before) / (before + after);
    };

    std::vector<Vector4> curve;
    for (int i = 0; i < count - !closed; ++i) {
        const Vector4 leave = tangent(i) * length(i), arrive = tangent(i + 1) * length(i);
        for (int step = 0; step < steps; ++step) {
            const float t = float(step) / float(steps), s = 1 - t;
            // The cubic Hermite form. The tangent part vanishes at t = 0, so each span begins
            // exactly on its point; t = 1 is left to the next span.
            curve.push_back(glm::mix(at(i), at(i + 1), t * t * (3 - 2 * t)) + (leave * s - arrive * t) * (s * t));
        }
    }
    if (!closed) curve.push_back(points.back());
    return curve;
}

// The shoelace sum over the straight edges between corners, without regard to rounding or
// smoothing. It is negative for a clockwise outline.
float Outline::Area() const {
    float sum = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) sum += Cross(corners[i], corners[(i + 1) % corners.size()]);
    return sum / 2;
}

// The number of points depends on the original corners and not on the inset, so traces of one
// outline at different insets match point for point.
std::vector<Vector2> Outline::Trace(float inset) const {
    auto points = inset == 0 ? corners : Inset(corners, inset);
    if (smooth) {
        // The spline measures its spans in three dimensions, so a radius left in z would distort
        // the spacing.
        for (auto& point : points) point.z = 0;
        float length = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += glm::distance(Vector2(corners[i - 1]), Vector2(corners[i]));
        // The mean edge length sets the detail: 0.5 gives 9 * 0.5 = 4.5, cut to 4 steps a span. A
        // smooth outline needs at least two corners.
        const auto curve = Spline(points, closed, int(std::clamp(9 * length / float(corners.size() - 1), 3.0f, 8.0f)));
        return {curve.begin(), curve.end()};
    }

    std::vector<Vector2> traced;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t previous = (i + count - 1) % count, next = (i + 1) % count;
        // The change of direction at the corner, 0 when it goes straight on. Rounding can push the
        // product just past 1, where the arc cosine has no value, hence the clamp.
        const float turn = std::acos(std::clamp(
            glm::dot(Direction(corners[previous], corners[i]), Direction(corners[i], corners[next])), -1.0f, 1.0f));
        const Vector2 corner = points[i], before = points[previous], after = points[next];
        // The ends of an open line and nearly straight corners have nothing to round and stay
        // single points.
        if ((!closed && (i == 0 || next == 0)) || turn < 0.02f) {
            traced.push_back(corner);
            continue;
        }
        // Just under half of the shorter edge, so that the arcs at both ends of an edge cannot
        // overlap.
        const float room = 0.49f * std::min(glm::distance(before, corner), glm::distance(corner, after));
        // An arc of radius r touches the edges at r * tan(turn / 2) from the corner, which is r
        // itself at a right angle. The turn is capped at 3 because the tangent grows without bound
        // towards a half turn.
        const float reach = std::min(std::max(points[i].z, 0.004f) * std::tan(std::min(turn, 3.0f) / 2), room);
        const Vector2 start = corner + Direction(corner, before) * reach,
                      end = corner + Direction(corner, after) * reach;
        // A right angle gets 4 steps with a radius above 0.1, and 3 with a smaller one.
        const int steps = 1 + int(turn / (corners[i].z > 0.1f ? 0.4f : 0.62f));
        for (int step = 0; step <= steps; ++step) {
            // With this weight on the corner, the rational curve is a circular arc.
            const float t = float(step) / float(steps), s = 1 - t, pull = 2 * s * t * std::cos(turn / 2);
            traced.push_back((start * s * s + corner * pull + end * t * t) / (s * s + pull + t * t));
        }
    }
    return traced;
}

std::vector<Triangle> Triangulate(const std::vector<Vector2>& polygon) {
    // Holds the indices of the corners not yet cut off. Each round removes one, so n corners give
    // n - 2 triangles, and fewer than three give none.
    std::vector<std::uint32_t> left(polygon.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](std::size_t i) {
        return Triangle{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](const Triangle& corner) {
        const Vector2 &a = polygon[corner[0]], &b = polygon[corner[1]], &c = polygon[corner[2]];
        // An ear turns left and has no other remaining corner inside it or on its edge. Points
        // that coincide with its own corners are ignored, so an outline that visits a point twice
        // can still be cut.
        return Cross(b - a, c - b) > 0 && std::ranges::none_of(left, [&](auto other) {
                   const Vector2& p = polygon[other];
                   return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                          Cross(a - c, p - c) >= 0;
               });
    };

    // The ear with the shortest cut goes first, which avoids slivers. An outline that crosses itself can run out of
    // ears; it then loses its first corner.
    std::vector<Triangle> triangles;
    while (left.size() >= 3) {
        std::size_t best = 0;
        float shortest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < left.size(); ++i) {
            const Triangle corner = cornerAt(i);
            const float cut = glm::distance(polygon[corner[0]], polygon[corner[2]]);
            // The length is compared first, which spares the ear test, a pass over all remaining
            // corners, for cuts that could not win.
            if (cut < shortest && isEar(corner)) best = i, shortest = cut;
        }
        triangles.push_back(cornerAt(best));
        left.erase(left.begin() + std::ptrdiff_t(best));
    }
    return triangles;
}

}  // namespace Content
