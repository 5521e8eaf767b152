#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Kiro {

/// A distant light that shines along its object's forward axis. Shaders are told of the brightest enabled one.
class Light final : public Component {
public:
    Color color = Color::White;
    float intensity = 1;

    /// Empty when none is enabled.
    static Ref<Light> Brightest();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Kiro
