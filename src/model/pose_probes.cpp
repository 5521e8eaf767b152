/*
 * Converts a pose between a BLDX matrix and the engine's frame and logs the result, in either
 * direction. Both ways go through QORExtensions::ToKiroPose. The twelve numbers are four rows of
 * three: the rotation, then the position.
 */
#include "model/pose_probes.h"

#include <fmt/format.h>

#include "frame/logger.h"
#include "frame/scene/maths.h"
#include "frame/utils/numbers.h"

namespace PLIX::ZoruvARO {
namespace {

constexpr int MatrixValues = 12;

void LogComponents(std::vector<float> values) {
    for (float& value : values) value += 0.0f;  // Mirroring leaves negative zeros.
    PLIXLogger::LogDebug(ZoruvAROLogCategories::Utils, fmt::format("({:.6f})", fmt::join(values, ", ")));
}

}  // namespace

void BLDXToKiro::OnStart() {
    const std::vector<float> values = Utils::StringToFloatArray(damatrix);
    // Fewer than twelve numbers throw; further ones are ignored.
    if (values.size() < MatrixValues) throw FormatError("A BLDX matrix has twelve numbers: " + damatrix);
    Matrix4 rows;
    // Value 10, for example, goes to rows[3][1], the y of the position.
    for (int i = 0; i < MatrixValues; ++i) rows[i / 3][i % 3] = values[i];

    const auto [position, rotation] = QORExtensions::ToKiroPose(QORLib::Transformation(rows));
    LogComponents({position.x, position.y, position.z});
    LogComponents({rotation.x, rotation.y, rotation.z, rotation.w});
}

void KiroToBLDX::OnEnable() {
    if (!target) target = GetTransform();
    _position = target->Position();
    _rotation = target->EulerAngles();
    PLIXLogger::LogDebug(ZoruvAROLogCategories::Utils, GetBoneTransformationString(0));
}

// The offset is taken off along Axis::Right before the conversion, whichever way the target is
// turned.
std::string KiroToBLDX::GetBoneTransformationString(float xOffset) const {
    // The mirror is its own inverse, so the way into the engine's frame also leads out of it.
    const Pose pose = QORExtensions::ToKiroPose({_position - Axis::Right * xOffset, FromEuler(_rotation)});
    Matrix4 rows = Utils::RotationQuarternion(pose.rotation);
    // Only the first three values of each row are written out below, so the 1 does not reach the
    // text.
    rows[3] = Vector4(pose.position, 1);

    std::array<std::string, MatrixValues> values;
    for (int i = 0; i < MatrixValues; ++i) values[i] = Utils::TrunkFloat(rows[i / 3][i % 3]);
    return fmt::to_string(fmt::join(values, ", "));
}

}  // namespace PLIX::ZoruvARO
