/*
 * Projects light onto nine basis functions and publishes the result as a global float array. Light
 * comes either as directions with intensities or as a panorama read back from the graphics device,
 * and both paths do the same: they sum GetBase weighted by intensity with Madd, then scale the sum
 * once with GetCoefficients and Mul. The member ComputeSphericalHarmonics adds the two results and
 * stores them before handing them over.
 */
#include "rendering/lighting/spherical_harmonics_generator.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "frame/constants.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

using Generator = SphericalHarmonicsGenerator;

namespace {

constexpr std::size_t Count = std::tuple_size_v<Harmonics>;

// Logs each side that has the wrong length, so one call can log twice. The result lets Madd and
// Mul return before they index past the end of a span.
bool HoldNine(std::string_view operation, std::span<const float> destination, std::span<const float> source) {
    constexpr std::string_view text = "{0} no {1} and length 9";
    PLIXLogger::LogAssert(destination.size() == Count, ZoruvAROLogCategories::Rendering, text, operation, "dest");
    PLIXLogger::LogAssert(source.size() == Count, ZoruvAROLogCategories::Rendering, text, operation, "src");
    return destination.size() == Count && source.size() == Count;
}

}  // namespace

void Generator::Madd(std::span<float> destination, std::span<const float> source, float k) {
    if (!HoldNine("Madd", destination, source)) return;
    for (std::size_t i = 0; i < Count; ++i) destination[i] += source[i] * k;
}

void Generator::Mul(std::span<float> destination, std::span<const float> source) {
    if (!HoldNine("Mul", destination, source)) return;
    for (std::size_t i = 0; i < Count; ++i) destination[i] *= source[i];
}

// Plain polynomials without their constant factors, which GetCoefficients supplies. They hold for
// a direction of length 1: (0, 0, 1) gives 1, 0, 1, 0, 0, 0, 2, 0, 0.
Harmonics Generator::GetBase(const Vector3& direction) {
    const float x = direction.x, y = direction.y, z = direction.z;
    return {1, y, z, x, x * y, y * z, 3 * z * z - 1, x * z, x * x - y * y};
}

Harmonics Generator::GetCoefficients(float k) {
    // Each size is a lobe factor (pi, 2 pi / 3 or pi / 4 for bands 0, 1 and 2) times the basis
    // function's normalisation: pi * 0.2821 = 0.8862 for the first. The order must match GetBase,
    // and whoever evaluates the result must reckon with the signs.
    Harmonics coefficients{0.8862276f,   -1.0233276f, 1.0233276f,   -1.0233276f, 0.85808504f,
                           -0.85808504f, 0.24770823f, -0.85808504f, 0.42904252f};
    for (float& coefficient : coefficients) coefficient *= k;
    return coefficients;
}

Vector4 Generator::GetLightData(const Light& light) { return {-light.GetTransform().Forward(), light.intensity}; }

std::vector<Vector4> Generator::GetLightData(std::span<const Ref<Light>> lights) {
    std::vector<Vector4> data;
    for (const Ref<Light>& light : lights) {
        if (light) data.push_back(GetLightData(*light));
    }
    return data;
}

Harmonics Generator::ComputeSphericalHarmonics(std::span<const Vector4> lightData) {
    Harmonics sum{};
    // Separate lights add up with no averaging, hence the factor 1 below; an empty list gives nine
    // zeros.
    for (const Vector4& light : lightData) Madd(sum, GetBase(Normalized(light)), light.w);
    Mul(sum, GetCoefficients(1));
    return sum;
}

Harmonics Generator::ComputeSphericalHarmonics(const Panorama& panorama) {
    const std::vector<Vector2> points = CreateSamplingPointsList(panorama.height);
    Harmonics sum{};
    for (const Vector2& point : points) {
        const Vector4& pixel = panorama.pixels.at(GetTexelIndex(panorama.width, panorama.height, point));
        Madd(sum, GetBase(NormalizedPolarToCartesian(point)), GetXyyColorIntensity(pixel));
    }
    // Each of the N points stands for an equal share of the sphere, 4 pi / N. The two poles keep N
    // above zero.
    Mul(sum, GetCoefficients(4 * Pi / float(points.size())));
    return sum;
}

std::vector<Vector2> Generator::CreateSamplingPointsList(int steps) {
    std::vector<Vector2> points{{0, 0}};
    for (int ring = 1; ring < steps; ++ring) {
        // A ring gets points in proportion to its circumference. With 4 steps the rings hold 6, 8
        // and 6 points (8 * sin 45° = 5.66, rounded up), 22 with the poles. The small subtraction
        // keeps rounding error just above a whole number from adding a point.
        const auto count = int(std::ceil(2 * steps * std::sin(ring * std::numbers::pi / steps) - 1e-9));
        for (int i = 0; i < count; ++i) points.emplace_back(float(ring) / float(steps), float(i) / float(count));
    }
    points.emplace_back(1, 0);
    return points;
}

Vector3 Generator::NormalizedPolarToCartesian(Vector2 uv) {
    // u = 0 gives a polar angle of pi and so y = -1, straight down, as in a panorama's first row.
    const float polar = (1 - uv.x) * Pi, azimuth = 2 * Pi * uv.y;
    return {std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
}

// Here uv.x picks the row and uv.y the column. Scaling by size - 1 keeps 1 inside the picture. At
// 128 by 64, (0.5, 0.25) gives row 32 (from 31.5) and column 32 (from 31.75), so index 4128.
int Generator::GetTexelIndex(int width, int height, Vector2 uv) {
    // lrint takes halves to the even neighbour.
    return int(std::lrint(uv.y * float(width - 1)) + width * std::lrint(uv.x * float(height - 1)));
}

// Undoes 1 - exp(-intensity): a blue of 0.5 gives 0.693. Blue must stay below 1, where the
// logarithm has no finite value.
float Generator::GetXyyColorIntensity(const Vector4& color) { return -std::log(1 - color.b); }

Generator::Panorama Generator::ExtractImageData() const {
    const auto target =
        std::make_shared<RenderTarget>(2 * referenceHeight, referenceHeight, 0, TargetFormat::RgbaFloat);
    const bool isCube = environmentMap && environmentMap->Width() == 6 * environmentMap->Height();
    Graphics::Blit(environmentMap, target, *Material::Create("Hidden/EncodeXyy"), isCube ? 1 : 0);
    return {target->Width(), target->Height(), Graphics::ReadFloatPixels(target)};
}

void Generator::ComputeSphericalHarmonics() {
    const bool fromMap = useEnvironmentMap && environmentMap, fromLights = useLights && !lights.empty();
    if (!fromMap && !fromLights) return;
    Harmonics result = fromMap ? ComputeSphericalHarmonics(ExtractImageData()) : Harmonics{};
    // The projection is linear, so results from map and lights can simply be added.
    if (fromLights) Madd(result, ComputeSphericalHarmonics(GetLightData(lights)), 1);

    sphericalHarmonics.assign(result.begin(), result.end());
    aggregateSphericalHarmonics.clear();
    for (const float value : result) aggregateSphericalHarmonics += fmt::format("{:.5f}, ", value);
    ShaderGlobals().SetFloatArray(Constants::SHADER_SPHERICAL_HARMONICS, sphericalHarmonics);
}

}  // namespace PLIX::ZoruvARO
