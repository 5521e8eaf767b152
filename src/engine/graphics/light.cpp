/*
 * Enters lights in the active set while they are enabled; Brightest scans it, and among equal
 * intensities the first one met wins.
 */
#include "engine/graphics/light.h"

#include "engine/scene/active_set.h"

namespace Kiro {

Ref<Light> Light::Brightest() {
    Ref<Light> brightest;
    for (const Ref<Light>& light : ActiveSet<Light>::All()) {
        if (light && (!brightest || light->intensity > brightest->intensity)) brightest = light;
    }
    return brightest;
}

void Light::OnEnable() { ActiveSet<Light>::Add(this); }

void Light::OnDisable() { ActiveSet<Light>::Remove(this); }

}  // namespace Kiro
