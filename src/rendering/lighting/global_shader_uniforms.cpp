/*
 * Publishes the fields of two scene components as global shader properties. GlobalShaderUniforms
 * writes its fields at start and again each frame, so an edited field reaches the shaders with the
 * next frame. DefaultLightSetter writes at start alone, so whatever sets the same property later
 * replaces its value.
 */
#include "rendering/lighting/global_shader_uniforms.h"

#include "engine/graphics/properties.h"
#include "frame/constants.h"

namespace PLIX::ZoruvARO {

void GlobalShaderUniforms::SetValues() const {
    ShaderProperties& globals = ShaderGlobals();
    globals.SetFloat("_GLinearSpace", _GLinearSpace);
    globals.SetFloat("_PRoughness", _PRoughness);
    globals.SetFloat("_PMetallic", _PMetallic);
    globals.SetFloat("_PLambertPower", _PLambertPower);
    globals.SetFloat("_PLVPower", _PLVPower);
    globals.SetFloat("_PFresnelPower", _PFresnelPower);
    globals.SetFloat("_PReflectionSaturation", _PReflectionSaturation);
    globals.SetFloat("_PReflectionIntesity", _PReflectionIntesity);
    globals.SetFloat("_PColorOffset", _PColorOffset);
    globals.SetFloat("_PColorScale", _PColorScale);
    globals.SetFloat("_PColorScaleBlack", _PColorScaleBlack);
    globals.SetFloat("_PColorScalePower", _PColorScalePower);
    globals.SetFloat("_PLambertOffset", _PLambertOffset);
    globals.SetFloat("_PLVOffset", _PLVOffset);
    globals.SetFloat("_PF0", _PF0);
    globals.SetFloat("_PF90", _PF90);
    globals.SetVector("_OMarkersN", _OMarkersN);
    globals.SetVector("_OMarkersT", _OMarkersT);
    globals.SetColor("_OpaColorN", _OpaColorN);
    globals.SetColor("_OpaColorT", _OpaColorT);
}

// Turns the forward axis by lightRotation; the fourth component is 0 because this is a direction,
// not a position. After changing lightRotation on a running scene, call this again.
void DefaultLightSetter::SetDefaultLight() const {
    ShaderGlobals().SetVector(Constants::SHADER_VIEW_SPACE_LIGHT_DIR, {FromEuler(lightRotation) * Axis::Forward, 0});
}

}  // namespace PLIX::ZoruvARO
