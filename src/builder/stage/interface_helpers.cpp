/*
 * Small behaviours for interface objects: a sound on click, a popup's proportions, and a depth
 * test that one image applies through its own copy of its material.
 */
#include "builder/stage/interface_helpers.h"

#include "builder/zavure_zezorod.h"
#include "engine/core/device.h"
#include "engine/graphics/material.h"
#include "frame/constants.h"

namespace PLIX::AB {

void PlayUISound::OnPointerClick(const PointerEvent&) { PlaySound(onPointerClickClipName); }

void PopupAspectRatioFitter::OnStart() {
    if (Screen().width > Screen().height) aspectRatio = 1;
    aspectMode = AspectMode::HeightControlsWidth;
}

void CustomRenderQueue::OnEnable() { image = Owner().GetComponent<UiImage>(); }

void CustomRenderQueue::OnFrame() {
    if (!image) return;
    // Other users of the source material keep their depth test; the copy is made again once the
    // image is given another material.
    if (!_copy || image->material != _copy) {
        image->material = _copy = std::make_shared<Material>(*image->MaterialForRendering());
    }
    _copy->SetFloat(Constants::SHADER_Z_TEST, float(comparison));
}

}  // namespace PLIX::AB
