#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/light.h"
#include "engine/graphics/texture.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// Irradiance of one channel, over the basis 1, y, z, x, xy, yz, 3z² - 1, xz, x² - y².
using Harmonics = std::array<float, 9>;

/// The mathematics of the ambient light, and a tool that bakes it from a picture of the surroundings and from lights.
class SphericalHarmonicsGenerator : public Component {
public:
    /// Rows from straight down to straight up; blue holds 1 - exp(-intensity).
    struct Panorama {
        int width = 0;
        int height = 0;
        std::vector<Vector4> pixels;
    };

    /// A panorama, or the faces of a cube side by side (+x, -x, +y, -y, +z, -z) when it is six times as wide as high.
    std::shared_ptr<TextureSource> environmentMap;
    int referenceHeight = 64;
    std::vector<Ref<Light>> lights;
    bool useLights = false;
    bool useEnvironmentMap = false;

    std::vector<float> sphericalHarmonics;
    std::string aggregateSphericalHarmonics;  ///< The same as text, for pasting into a scene.

    /// Bakes the two results and hands them to the shaders. With nothing to bake from, nothing changes.
    void ComputeSphericalHarmonics();
    Panorama ExtractImageData() const;

    /// The direction towards the light, and its intensity.
    static Vector4 GetLightData(const Light& light);
    /// Of those lights that still exist.
    static std::vector<Vector4> GetLightData(std::span<const Ref<Light>> lights);
    static Harmonics ComputeSphericalHarmonics(std::span<const Vector4> lightData);
    static Harmonics ComputeSphericalHarmonics(const Panorama& panorama);

    /// These log an assertion, and change nothing, unless both sides hold nine values.
    static void Madd(std::span<float> destination, std::span<const float> source, float k);
    static void Mul(std::span<float> destination, std::span<const float> source);

    static Harmonics GetBase(const Vector3& direction);
    /// The cosine lobe and the normalisation of each basis function, times k.
    static Harmonics GetCoefficients(float k);

    /// Points spread nearly evenly over the sphere, in `steps` - 1 rings. u runs from down to up, v around.
    static std::vector<Vector2> CreateSamplingPointsList(int steps);
    static Vector3 NormalizedPolarToCartesian(Vector2 uv);
    static int GetTexelIndex(int width, int height, Vector2 uv);
    static float GetXyyColorIntensity(const Vector4& color);
};

}  // namespace PLIX::ZoruvARO
