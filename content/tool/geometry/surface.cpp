/*
 * Edits and measures a mesh of vertices and index triangles. A triangle's winding and its
 * vertices' normals both tell which side is out, so mirroring and turning change the two together.
 * Transform and Deform share CarryNormal, and Refine takes its new vertices from Between.
 * Influence stands apart and reduces a list of bone weights to four.
 */
#include "content/tool/geometry/surface.h"

#include <algorithm>
#include <map>
#include <numeric>

#include <glm/matrix.hpp>

namespace Content {

namespace {

/// The normal of a surface whose tangents went through `linear`.
Vector3 CarryNormal(const glm::mat3& linear, const Vector3& normal) {
    // These cross products are the cofactors of `linear`, which need no inverse and so also work
    // for a matrix that flattens. Stretching x by 2 turns the direction (1, 1, 0) into (1, 2, 0),
    // still upright on the stretched surface.
    const Vector3 carried = glm::cross(linear[1], linear[2]) * normal.x + glm::cross(linear[2], linear[0]) * normal.y +
                            glm::cross(linear[0], linear[1]) * normal.z;
    const float length = glm::length(carried);
    // Cofactors change sign with the determinant, so a mirroring matrix needs the negative length
    // to keep the normal outside.
    return length > 0 ? carried / (glm::determinant(linear) < 0 ? -length : length) : normal;
}

}  // namespace

Vertex Between(const Vertex& from, const Vertex& to, float t) {
    const Vector3 normal = Normalized(glm::mix(from.normal, to.normal, t));
    // Opposite normals cancel out halfway, and then the one of `from` is used.
    return {glm::mix(from.position, to.position, t), normal == Vector3() ? from.normal : normal,
            glm::mix(from.uv, to.uv, t)};
}

std::uint32_t Surface::Add(const Vertex& vertex) {
    vertices.push_back(vertex);
    return std::uint32_t(vertices.size() - 1);
}

void Surface::Append(const Surface& other) {
    // Taken before the insertion, as the added triangles count from here.
    const auto first = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto [a, b, c] : other.triangles) triangles.push_back({first + a, first + b, first + c});
}

void Surface::Transform(const Matrix4& matrix) {
    const glm::mat3 linear(matrix);
    for (auto& vertex : vertices) {
        vertex.position = MultiplyPoint(matrix, vertex.position);
        vertex.normal = CarryNormal(linear, vertex.normal);
    }
    // Mirroring reverses the winding, and swapping two corners restores it.
    if (glm::determinant(linear) < 0) {
        for (auto& triangle : triangles) std::swap(triangle[1], triangle[2]);
    }
}

void Surface::Deform(const std::function<Vector3(Vector3)>& move) {
    constexpr float Step = 0.005f;
    for (auto& vertex : vertices) {
        // The matrix starts with `Step` on its diagonal, so each column is first the offset along
        // its axis and then the slope measured there. The two samples lie two steps apart, which
        // doubles all the slopes alike and does not matter once the normal has unit length.
        glm::mat3 slope(Step);
        for (int axis = 0; axis < 3; ++axis) {
            slope[axis] = (move(vertex.position + slope[axis]) - move(vertex.position - slope[axis])) / Step;
        }
        // Has to follow the sampling, which is done around the old position.
        vertex.position = move(vertex.position);
        vertex.normal = CarryNormal(slope, vertex.normal);
    }
}

void Surface::Refine(int axis, float step) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
    const auto span = [&](const Triangle& t) {
        return std::abs(vertices[t[0]].position[axis] - vertices[t[1]].position[axis]);
    };
    // Whether an edge is split depends on that edge alone, so the triangles on both sides of it agree.
    for (std::size_t i = 0; i < triangles.size();) {
        const auto [a, b, c] = triangles[i];
        // Turns the triangle so that its widest edge comes first, without changing the winding.
        const Triangle turned = std::ranges::max({Triangle{a, b, c}, Triangle{b, c, a}, Triangle{c, a, b}}, {}, span);
        if (span(turned) <= step) {
            ++i;
            continue;
        }
        // The smaller index comes first in the key, so the neighbour, which runs along the edge
        // the other way, finds the same middle.
        const auto [middle, isNew] = middles.try_emplace(std::minmax(turned[0], turned[1]));
        if (isNew) middle->second = Add(Between(vertices[turned[0]], vertices[turned[1]], 0.5f));
        // The first half replaces the triangle and is tested again, as `i` stays; the other waits
        // at the end. With a step of 1, a span of 3 goes through 1.5 to 0.75. The step must be
        // positive.
        triangles[i] = {turned[0], middle->second, turned[2]};
        triangles.push_back({middle->second, turned[1], turned[2]});
    }
}

void Surface::TurnInsideOut() {
    for (auto& vertex : vertices) vertex.normal = -vertex.normal;
    for (auto& triangle : triangles) std::swap(triangle[1], triangle[2]);
}

Vector3 Surface::AreaVector(const Triangle& triangle) const {
    const Vector3 corner = vertices[triangle[0]].position;
    return glm::cross(vertices[triangle[1]].position - corner, vertices[triangle[2]].position - corner);
}

Bounds Surface::Extent() const {
    if (vertices.empty()) return {};
    Vector3 low = vertices.front().position, high = low;
    for (const auto& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return Bounds::FromMinMax(low, high);
}

float Surface::Volume() const {
    double sum = 0;
    // Sums the pyramids from the origin to each triangle, with their signs, each six times too
    // large. Those facing the origin subtract, so the origin may lie outside the body.
    for (const auto& triangle : triangles) sum += glm::dot(vertices[triangle[0]].position, AreaVector(triangle));
    return float(sum / 6);
}

Influence Influence::Strongest(const std::vector<float>& weightOfBone) {
    // Bones are kept in one byte, which allows for 256 of them.
    std::vector<std::uint8_t> order(weightOfBone.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal weights go to the lower bone: of 1, 4, 1, 2, 3 the bones 1, 4, 3 and 0 stay, with 0.4,
    // 0.3, 0.2 and 0.1.
    std::ranges::sort(order, {}, [&](auto bone) { return std::pair(-weightOfBone[bone], bone); });

    Influence influence;
    float sum = 0;
    // Stops at the first weight that is not positive; slots left over stay at bone 0 with weight
    // 0.
    for (std::size_t i = 0; i < 4 && i < order.size() && weightOfBone[order[i]] > 0; ++i) {
        influence.bones[i] = order[i];
        sum += influence.weights[i] = weightOfBone[order[i]];
    }
    for (auto& weight : influence.weights) weight /= sum;
    return influence;
}

}  // namespace Content
