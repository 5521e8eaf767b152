/*
 * Builds a position and a rotation from a matrix, reading the quaternion straight from the matrix
 * entries.
 */
#include "qorlib/transformation.h"

#include <cmath>

namespace PLIX::QORLib {
namespace {

/// Solves for the largest component first, which keeps the division well away from zero.
glm::quat RotationOf(const glm::mat4& m) {
    const glm::vec3 skew{m[1][2] - m[2][1], m[2][0] - m[0][2], m[0][1] - m[1][0]};
    if (const float trace = m[0][0] + m[1][1] + m[2][2]; trace > 0) {
        const float s = std::sqrt(trace + 1);
        return {s / 2, skew * (0.5f / s)};
    }

    // Picks the axis with the largest diagonal entry. A half turn about y has the diagonal -1, 1,
    // -1, so a is 1, s is 2, and the result is w 0 and axis (0, 1, 0).
    const int a = m[0][0] >= m[1][1] && m[0][0] >= m[2][2] ? 0 : m[1][1] > m[2][2] ? 1 : 2;
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    const float s = std::sqrt(1 + m[a][a] - m[b][b] - m[c][c]);
    const float k = 0.5f / s;
    glm::vec3 axis;
    axis[a] = s / 2;
    axis[b] = (m[a][b] + m[b][a]) * k;
    axis[c] = (m[a][c] + m[c][a]) * k;
    return {skew[a] * k, axis};
}

}  // namespace

Transformation::Transformation(const glm::mat4& rows) : Transformation(rows[3], RotationOf(rows)) {}

}  // namespace PLIX::QORLib
