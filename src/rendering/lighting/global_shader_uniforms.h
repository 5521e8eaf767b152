#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// Lets a scene tune the brick shaders: every frame, each field becomes the global value of its name. The shaders have
/// the same defaults for a scene without one. shaders/include/lighting.glsl shows what each does.
class GlobalShaderUniforms : public Component {
public:
    // NOLINTBEGIN(bugprone-reserved-identifier): spelt as the shaders spell them.
    float _GLinearSpace = 1;
    float _PRoughness = 0.008f;
    float _PMetallic = 0;
    float _PLambertPower = 1.5f;
    float _PLVPower = 5;
    float _PFresnelPower = 5;
    float _PReflectionSaturation = 1;
    float _PReflectionIntesity = 0.5f;
    float _PColorOffset = 0;
    float _PColorScale = 1.1f;
    float _PColorScaleBlack = 1.87f;
    float _PColorScalePower = 5;
    float _PLambertOffset = 0.2f;
    float _PLVOffset = 0;
    float _PF0 = 0.1f;
    float _PF90 = 0.5f;
    // The two bands of colour on pearl, and between which angles to the eye each shows.
    Vector4 _OMarkersN{0.85f, 0.97f, 1, 1.1f};
    Vector4 _OMarkersT{0.3f, 0.45f, 0.5f, 0.6f};
    Color _OpaColorN{0.2196078f, 0.8509804f, 0.8157628f, 0.2f};
    Color _OpaColorT{0.534321f, 0.03900001f, 0.78f, 0.3f};
    // NOLINTEND(bugprone-reserved-identifier)

    void SetValues() const;

private:
    void OnStart() override { SetValues(); }
    void OnFrame() override { SetValues(); }
};

/// Fixes the key light to the camera, for a scene whose cameras set none.
class DefaultLightSetter : public Component {
public:
    Vector3 lightRotation{23, 0, 0};

    void SetDefaultLight() const;

private:
    void OnStart() override { SetDefaultLight(); }
};

}  // namespace PLIX::ZoruvARO
