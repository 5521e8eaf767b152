/*
 * Holds the extrusion distance and direction for the whole process and republishes both to the
 * shader globals after a change.
 */
#include "model/materials/decoration_extrusion.h"

#include "engine/graphics/properties.h"
#include "frame/constants.h"

namespace PLIX::ZoruvARO::DecorationExtrusionUtils {
namespace {

float extrusionFactor = 0.01f;
Mode extrusionMode = Mode::AlongNormals;

}  // namespace

float ExtrusionFactor() { return extrusionFactor; }

void SetExtrusionFactor(float factor) {
    extrusionFactor = factor;
    SetupExtrusion();
}

Mode ExtrusionMode() { return extrusionMode; }

void SetExtrusionMode(Mode mode) {
    extrusionMode = mode;
    SetupExtrusion();
}

void SetupExtrusion() {
    ShaderProperties& globals = ShaderGlobals();
    globals.SetFloat(Constants::SHADER_EXTRUSION_FACTOR, extrusionFactor);
    globals.SetKeyword(Constants::KW_EXTRUDE_ALONG_NORMALS, extrusionMode == Mode::AlongNormals);
    // Both keywords are written each time, so that the one for the previous mode goes off.
    // AlongView, for example, clears the first and sets this one.
    globals.SetKeyword(Constants::KW_EXTRUDE_ALONG_VIEW, extrusionMode == Mode::AlongView);
}

}  // namespace PLIX::ZoruvARO::DecorationExtrusionUtils
