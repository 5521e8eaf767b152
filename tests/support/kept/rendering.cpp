// What rendering keeps for the whole process: the switches and sizes of the manager and its targets.

#include "rendering/pipeline/render_texture_set.h"
#include "rendering/rendering_manager.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX::ZoruvARO;

const Testing::KeptByFloor rendering([](Testing::Restorer& kept) {
    kept.Keep(RenderingManager::oneShotShadows);
    kept.Keep(RenderingManager::fallbackLight);
    kept.Keep(RenderTextureSet::shadowTexSize);
});

}  // namespace
