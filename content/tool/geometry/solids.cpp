/*
 * Builds bodies from stacks of rings of points. Neighbouring rings are matched index by index, so
 * the rings of one stack need equal numbers of points. Skin joins them with four-cornered faces,
 * merges coinciding corners and sums up the normals. A stack closes by shrinking to a point at its
 * ends or by repeating its first ring, except in Extrusion, which fills its ends with triangles.
 * The solids then get their winding from the sign of their volume; Cloth, being open, settles its
 * own.
 */
#include "content/tool/geometry/solids.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Content::Solids {

namespace {

using Ring = std::vector<Vector3>;

/// Collects faces, joins the corners that coincide, and gives each the normal of its faces weighted by their areas:
/// a wide face stays flat and leaves the curve to the bevel beside it.
class Skin {
public:
    // Corners that share an index count once, so a face with two equal corners becomes a triangle,
    // and one with fewer than three different corners is dropped. This is what closes the poles,
    // where a whole ring merges into one vertex.
    void AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        std::vector<std::uint32_t> corners;
        for (const auto& point : {a, b, c, d}) {
            const auto index = IndexOf(point);
            if (std::ranges::find(corners, index) == corners.end()) corners.push_back(index);
        }
        if (corners.size() < 3) return;
        // The cross product of the diagonals is twice the face's area along its normal. It also
        // holds for a triangle passed as a, b, c, a. Leaving it unnormalized is what weights the
        // sum by area.
        for (const auto index : corners) _surface.vertices[index].normal += glm::cross(c - a, d - b);
        for (std::size_t i = 2; i < corners.size(); ++i) {
            _surface.triangles.push_back({corners[0], corners[i - 1], corners[i]});
        }
    }

    void AddBands(const std::vector<Ring>& rings, bool closedRings = true) {
        for (std::size_t row = 1; row < rings.size(); ++row) {
            const Ring &from = rings[row - 1], &to = rings[row];
            // An open ring gets no face from its last point back to its first: 19 points make 18
            // faces.
            for (std::size_t i = 0; i < from.size() - !closedRings; ++i) {
                const std::size_t next = (i + 1) % from.size();
                AddFace(from[i], from[next], to[next], to[i]);
            }
        }
    }

    // Moves the mesh out, so a skin can be finished only once. A vertex whose face normals cancel
    // out, or that got no face, points up instead of being divided by zero.
    Surface FinishSheet() {
        for (auto& vertex : _surface.vertices) {
            const float length = glm::length(vertex.normal);
            vertex.normal = length > 0 ? vertex.normal / length : Axis::Up;
        }
        return std::move(_surface);
    }

    // The volume tells inside from outside only if the faces close the body and agree in their
    // winding; which of the two windings they share does not matter.
    Surface FinishSolid() {
        auto surface = FinishSheet();
        if (surface.Volume() < 0) surface.TurnInsideOut();
        return surface;
    }

private:
    std::uint32_t IndexOf(const Vector3& point) {
        // Points are rounded to a grid of 0.00002, so 0.1 becomes 5000. This absorbs the rounding
        // errors of sine and cosine; the first point in a cell sets the position.
        const std::array key{std::lround(point.x * 5e4f), std::lround(point.y * 5e4f), std::lround(point.z * 5e4f)};
        const auto [entry, isNew] = _indices.try_emplace(key);
        if (isNew) entry->second = _surface.Add({point});
        return entry->second;
    }

    Surface _surface;
    std::map<std::array<long, 3>, std::uint32_t> _indices;
};

// The rings must close the body themselves, as nothing is added at the ends.
Surface Loft(const std::vector<Ring>& rings) {
    Skin skin;
    skin.AddBands(rings);
    return skin.FinishSolid();
}

float Share(int step, int steps) { return float(step) / float(steps); }

int SidesFor(float radius, const Girth& girth) {
    if (girth.sides > 0) return girth.sides;
    // A radius of 0.5 gives 2.6 + 3.75, cut to 6, and so 24 sides. The result is a multiple of
    // four within 8 to 36; squarer sections get 8 more, and ribs ask for at least six sides
    // apiece.
    const int bySize = std::clamp(4 * int(2.6f + 7.5f * radius), 8, 36);
    return std::max(bySize + (girth.square > 2.8f ? 8 : 0), 6 * int(girth.ribs.x));
}

/// The point of the unit superellipsoid in that direction.
Vector3 Squared(const Vector3& direction, float exponent) {
    // An exponent of 2 leaves a unit direction as it is. With 4, the diagonal (0.71, 0.71, 0)
    // moves out to (0.84, 0.84, 0), while the axes stay at 1.
    const Vector3 size = glm::abs(direction);
    const float sum = std::pow(size.x, exponent) + std::pow(size.y, exponent) + std::pow(size.z, exponent);
    return direction / std::pow(sum, 1 / exponent);
}

// A factor on the radius, 1 without ribs. Only a whole number of ribs meets itself after a full
// turn.
float Ribbed(float around, const Girth& girth) { return 1 + girth.ribs.y * std::cos(girth.ribs.x * around); }

/// `around` starts at the front, `down` at the top.
Vector3 OnBall(float around, float down, const Girth& girth) {
    const float wide = std::sin(down), ribbed = Ribbed(around, girth);
    // Ribs change x and z only, so the height stays that of the plain ball.
    return Squared({wide * std::sin(around), std::cos(down), wide * std::cos(around)}, girth.square) *
           Vector3(ribbed, 1, ribbed);
}

Surface Revolve(const std::vector<Vector2>& points, const Girth& girth) {
    // The widest point sets the number of sides for the whole body, since its rings have to match.
    const int sides = SidesFor(std::ranges::max(points, {}, [](Vector2 point) { return point.x; }).x, girth);
    std::vector<Ring> rings;
    for (const auto& point : points) {
        auto& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            // Only the cross-section at the equator is used, scaled by the radius; the height
            // comes from the profile. A negative radius is drawn on the axis.
            const Vector3 outward = OnBall(2 * Pi * Share(side, sides), Pi / 2, girth) * std::max(point.x, 0.0f);
            ring.emplace_back(outward.x, point.y, outward.z);
        }
    }
    return Loft(rings);
}

/// The height of a cap's edge, easing from one of its points to the next.
float EdgeHeight(const std::vector<Vector4>& edge, float degrees) {
    // The points must be in ascending order of degrees. Past either end the search wraps around:
    // with points at 30 and 330, an angle of 350 lies between 330 and 390, a third of the way,
    // which smoothstep turns into 0.26.
    const auto after = std::ranges::upper_bound(edge, degrees, {}, [](const Vector4& point) { return point.x; });
    const Vector4 from = after == edge.begin() ? edge.back() - Vector4(360, 0, 0, 0) : after[-1];
    const Vector4 to = after == edge.end() ? edge.front() + Vector4(360, 0, 0, 0) : *after;
    return glm::mix(from.y, to.y, glm::smoothstep(from.x, to.x, degrees));
}

/// Points of (around, down) along a cap's edge, closer together where it is steep.
std::vector<Vector2> TraceEdge(const std::vector<Vector4>& edge, float halfHeight, const Girth& girth, int count) {
    constexpr int Fine = 720;
    std::vector<Vector2> fine;
    std::vector<float> way;
    for (int i = 0; i <= Fine; ++i) {
        const float around = 2 * Pi * Share(i, Fine), height = EdgeHeight(edge, 360 * Share(i, Fine)) / halfHeight;
        // The ball's height falls as `down` grows, so halving the range finds the angle for the
        // wanted height. Sixteen halvings leave less than 0.0001 radians. Starting 0.1 away from
        // the poles also limits edges that are too high or too low.
        float low = 0.1f, high = Pi - 0.1f;
        for (int step = 0; step < 16; ++step) {
            const float middle = (low + high) / 2;
            (OnBall(around, middle, girth).y > height ? low : high) = middle;
        }
        // The length so far, with movement up and down counted at 0.6 of movement around. Steep
        // stretches are longer and thus receive more of the evenly spaced points.
        way.push_back(i == 0 ? 0 : way.back() + glm::length((Vector2(around, low) - fine.back()) * Vector2(1, 0.6f)));
        fine.emplace_back(around, low);
    }
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) {
        // The full length is never reached, because the last sample repeats the first. That also
        // keeps `next` inside the list.
        const float wanted = way.back() * Share(i, count);
        const auto next = std::ranges::upper_bound(way, wanted) - way.begin();
        points.push_back(glm::mix(fine[next - 1], fine[next], InverseLerp(way[next - 1], way[next], wanted)));
    }
    return points;
}

}  // namespace

Surface Box(Vector3 size, float radius) {
    // The rounding may take up at most half of the shortest side, or the core would turn negative;
    // the lower limit of 0.004 wins for very thin boxes.
    radius = std::clamp(radius, 0.004f, std::max(0.004f, std::min({size.x, size.y, size.z}) / 2));
    const Vector3 core = size / 2.0f - radius;
    const int steps = radius < 0.05f ? 2 : radius < 0.15f ? 4 : 6;

    // This ring has all its points in the middle of the bottom, so the first band fills the flat
    // face. The last ring does the same at the top.
    std::vector<Ring> rings{Ring(4 * (steps + 1), {0, -size.y / 2, 0})};
    for (int half = 0; half < 2; ++half) {
        for (int row = 0; row <= steps; ++row) {
            // The lower half rises from -90 degrees to 0, the upper from 0 to 90. Both have a row
            // at 0, and the band between those two is the upright wall.
            const float rise = Pi / 2 * (float(half) - 1 + Share(row, steps));
            auto& ring = rings.emplace_back();
            for (int corner = 0; corner < 4; ++corner) {
                // The corners go round as (+x, +z), (+x, -z), (-x, -z), (-x, +z), following the
                // quarter turns of `around`. Each spans a full quarter, so the step to the next
                // corner is a flat side.
                const Vector3 side(corner < 2 ? 1 : -1, 2 * half - 1, corner % 3 == 0 ? 1 : -1);
                for (int step = 0; step <= steps; ++step) {
                    const float around = Pi / 2 * (float(corner) + Share(step, steps));
                    ring.push_back(core * side + OnBall(around, Pi / 2 - rise, {}) * radius);
                }
            }
        }
    }
    rings.emplace_back(rings.front().size(), Vector3(0, size.y / 2, 0));
    return Loft(rings);
}

Surface Ball(Vector3 size, Girth girth) {
    const float radius = std::max({size.x, size.y, size.z}) / 2;
    // The rows leave out the ribs, which run around the y axis only. A plain ball of size 1 has 24
    // sides and 13 rows.
    const int sides = SidesFor(radius, girth), rows = SidesFor(radius, {girth.sides, girth.square}) / 2 + 1;
    std::vector<Ring> rings(rows + 1);
    for (int row = 0; row <= rows; ++row) {
        for (int side = 0; side < sides; ++side) {
            rings[row].push_back(OnBall(2 * Pi * Share(side, sides), Pi * Share(row, rows), girth) * size / 2.0f);
        }
    }
    return Loft(rings);
}

Surface Lathe(const Outline& profile, Girth girth) {
    std::vector<Vector2> points;
    if (profile.smooth && !profile.closed) {
        // Traced together with its mirror image, the profile crosses the axis level and leaves no point there.
        Outline whole{profile.corners, true, true};
        // The first and last corners lie on the axis and are not mirrored, so four corners make a
        // loop of six. At least two corners are needed, as the index would wrap below zero.
        for (std::size_t i = profile.corners.size() - 2; i > 0; --i)
            whole.corners.push_back(MirrorX * profile.corners[i]);
        points = whole.Trace();
        // Half of the loop and one point more reach from one axis point to the other.
        points.resize(points.size() / 2 + 1);
    } else {
        points = profile.Trace();
    }
    // The repeated point adds the band that closes the body.
    if (profile.closed) points.push_back(points.front());

    return Revolve(points, girth);
}

Surface Torus(float radius, Vector2 tube, Girth girth) {
    const int steps = std::max(tube.x, tube.y) < 0.25f ? 8 : 12;
    std::vector<Vector2> profile;
    for (int step = 0; step <= steps; ++step) {
        // The remainder makes the last point exactly equal to the first. Angle 0 is the outer rim,
        // and `radius` reaches to the middle of the tube.
        const float angle = 2 * Pi * Share(step % steps, steps);
        profile.emplace_back(radius + tube.x / 2 * std::cos(angle), tube.y / 2 * std::sin(angle));
    }
    return Revolve(profile, girth);
}

Surface Extrusion(Outline outline, float depth, float bevel) {
    // Counter-clockwise corners have the inside on their left, so a positive inset shrinks the
    // figure.
    if (outline.Area() < 0) std::ranges::reverse(outline.corners);
    bevel = std::clamp(bevel, 0.002f, std::max(0.002f, depth / 2));
    const int steps = bevel < 0.05f ? 2 : 4;

    std::vector<Ring> rings;
    for (int half = 0; half < 2; ++half) {
        for (int row = 0; row <= steps; ++row) {
            const float rise = Pi / 2 * (float(half) - 1 + Share(row, steps));
            // The bevel is a quarter circle: at the very back and front the outline is inset by
            // the whole bevel, and where it meets the wall by nothing.
            const float z = (depth / 2 - bevel) * float(2 * half - 1) + bevel * std::sin(rise);
            auto& ring = rings.emplace_back();
            for (const auto& point : outline.Trace(bevel * (1 - std::cos(rise)))) ring.emplace_back(point, z);
        }
    }
    Skin skin;
    skin.AddBands(rings);
    const Ring &back = rings.front(), &front = rings.back();
    // Both ends are traced with the same inset, so the triangles of the front fit the back too.
    // There they are wound the other way, to face out like the bands.
    for (const auto [a, b, c] : Triangulate({front.begin(), front.end()})) {
        skin.AddFace(front[a], front[b], front[c], front[a]);
        skin.AddFace(back[c], back[b], back[a], back[c]);
    }
    auto surface = skin.FinishSolid();
    // The faces are cut into triangles of very different sizes, which would otherwise show in their shading.
    for (auto& vertex : surface.vertices) {
        // Comes after FinishSolid, which would otherwise overwrite these normals or turn them.
        if (std::abs(vertex.position.z) > depth / 2 - 1e-5f) vertex.normal = {0, 0, glm::sign(vertex.position.z)};
    }
    return surface;
}

Surface Sweep(const std::vector<Vector4>& points, bool closed, float flat, int sides) {
    const auto path = Spline(points, closed, points.size() == 2 ? 1 : 4);
    const int count = int(path.size());
    // A closed path wraps around and an open one stops at its ends, so the heading there comes
    // from one neighbour only.
    const auto at = [&](int i) { return path[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    const auto heading = [&](int i) { return Normalized(Vector3(at(i + 1) - at(i - 1))); };
    if (sides == 0) sides = SidesFor(std::ranges::max(points, {}, [](Vector4 point) { return point.w; }).w / 2, {}) + 2;

    Vector3 across;
    // The cross products add up to the normal of the path's plane, the direction that `flat`
    // scales.
    for (int i = 1; i < count; ++i) across += glm::cross(Vector3(path[i - 1] - path[0]), Vector3(path[i] - path[0]));
    // A straight path has no plane. The stand-by axis changes when the path runs nearly along z,
    // as `across` must not be parallel to the heading.
    if (glm::length(across) < 1e-4f) across = std::abs(heading(0).z) < 0.9f ? Axis::Forward : Axis::Up;

    std::vector<Ring> rings;
    const auto addRing = [&](int i, float tip) {
        const Vector3 ahead = heading(i);
        // Each ring takes over the direction of the one before, less its part along the new
        // heading. This keeps the tube from twisting, and needs the rings added in path order.
        across = glm::normalize(across - ahead * glm::dot(across, ahead) + Vector3(1e-7f));
        const float radius = std::max(at(i).w / 2, 0.004f);
        // At a tip of 90 degrees the ring has shrunk to a point one radius beyond the end, which
        // makes the half ball.
        const Vector3 centre = Vector3(at(i)) + ahead * radius * std::sin(tip);
        auto& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = 2 * Pi * Share(side, sides);
            const Vector3 outward = across * flat * std::cos(angle) + glm::cross(ahead, across) * std::sin(angle);
            ring.push_back(centre + outward * radius * std::max(std::cos(tip), 0.0f));
        }
    };
    const int tipSteps = closed ? 0 : std::max(sides / 4, 2);
    for (int step = tipSteps; step > 0; --step) addRing(0, -Pi / 2 * Share(step, tipSteps));
    for (int i = 0; i < count; ++i) addRing(i, 0);
    for (int step = 1; step <= tipSteps; ++step) addRing(count - 1, Pi / 2 * Share(step, tipSteps));
    if (closed) rings.push_back(rings.front());
    return Loft(rings);
}

Surface Cap(Vector3 size, std::vector<Vector4> edge, float thickness, Girth girth) {
    if (edge.back().x <= 180) {
        // Going backwards keeps the degrees ascending: 0, 60, 120 gains 240 and 300. Points at 0
        // and 180 are their own mirror images and are skipped.
        for (std::size_t i = edge.size(); i-- > 0;) {
            if (edge[i].x > 0 && edge[i].x < 180) edge.emplace_back(360 - edge[i].x, edge[i].y, 0, 0);
        }
    }
    const Vector3 outer = size / 2.0f, inner = outer - thickness;
    const int sides = girth.sides > 0 ? girth.sides : std::max(56, 6 * int(girth.ribs.x));
    const auto rim = TraceEdge(edge, outer.y, girth, sides);
    // A share of 0 gathers the ring at the top, and 1 lies on the rim.
    const auto ringAt = [&](const Vector3& radii, float share) {
        Ring ring;
        for (const auto& point : rim) ring.push_back(OnBall(point.x, point.y * share, girth) * radii);
        return ring;
    };

    constexpr int OuterRows = 12, RimRows = 4, InnerRows = 5;
    std::vector<Ring> rings;
    for (int row = 0; row <= OuterRows; ++row) rings.push_back(ringAt(outer, Share(row, OuterRows)));
    const Ring outside = rings.back(), inside = ringAt(inner, 1);
    // The rim is a half circle from the outer wall to the inner. Its two end rings belong to the
    // walls, so only those between are made. At 90 degrees a point lies midway between the walls,
    // pushed out by half their distance.
    for (int row = 1; row < RimRows; ++row) {
        const float angle = Pi * Share(row, RimRows);
        auto& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            const Vector3 half = (outside[i] - inside[i]) / 2.0f;
            const Vector3 along = Normalized(outside[(i + 1) % sides] - outside[(i + sides - 1) % sides]);
            ring.push_back(inside[i] + half * (1 + std::cos(angle)) + glm::cross(along, half) * std::sin(angle));
        }
    }
    for (int row = InnerRows; row >= 0; --row) rings.push_back(ringAt(inner, Share(row, InnerRows)));
    return Loft(rings);
}

Surface Cloth(const std::vector<Vector4>& rows, Vector2 pleats, Vector2 hem) {
    constexpr int Columns = 18;
    const float top = rows.front().x, bottom = rows.back().x;
    std::vector<Ring> rings;
    for (const auto& row : Spline(rows, false, 3)) {
        // Runs from 0 at the first row to 1 at the last, so pleats grow from nothing towards the
        // hem.
        const float fall = InverseLerp(top, bottom, row.x);
        auto& ring = rings.emplace_back();
        for (int column = 0; column <= Columns; ++column) {
            const float across = Share(column, Columns) - 0.5f, angle = across * row.w * DegToRad;
            const float pleat = pleats.y * fall * std::cos(2 * Pi * pleats.x * across);
            // The hem hangs in arches. With three of them the lift is greatest at both edges and
            // at each third between, and zero in the middle of an arch; squaring `fall` keeps it
            // near the bottom.
            const float lift = hem.y * fall * fall * (1 - std::abs(std::sin(Pi * hem.x * (across + 0.5f))));
            ring.emplace_back((row.y + pleat) * std::sin(angle), row.x + lift, -(row.z + pleat) * std::cos(angle));
        }
    }
    Skin skin;
    skin.AddBands(rings, false);
    auto surface = skin.FinishSheet();
    // An open sheet has no volume to judge by. Rows from top to bottom already face away from the
    // axis, and rows given upwards face it.
    if (top < bottom) surface.TurnInsideOut();
    return surface;
}

}  // namespace Content::Solids
