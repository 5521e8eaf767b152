#pragma once

#include <string>

#include "engine/graphics/shader.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/layouts.h"
#include "frame/namespaces.h"

namespace PLIX::AB {

/// Gives any control a sound.
class PlayUISound final : public Component, public PointerClickHandler {
public:
    std::string onPointerClickClipName;

    explicit PlayUISound(std::string_view clipName = {}) : onPointerClickClipName(clipName) {}
    void OnPointerClick(const PointerEvent&) override;
};

/// Lets a popup's width follow its height, and makes it square on a screen that is wider than high.
class PopupAspectRatioFitter final : public AspectFitter {
    void OnStart() override;
};

/// Draws the image on its object with another depth test: by default, over whatever stands in front of it.
class CustomRenderQueue final : public Component {
public:
    Ref<UiImage> image;
    CompareFunction comparison = CompareFunction::Always;

private:
    void OnEnable() override;
    void OnFrame() override;

    std::shared_ptr<Material> _copy;
};

}  // namespace PLIX::AB
