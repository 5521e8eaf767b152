// What the model floor keeps for the whole process: the material factory and the tracker of compound entities.

#include "model/compound_entity_tracker.h"
#include "model/materials/material_factory.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX::ZoruvARO;

const Testing::KeptByFloor model([](Testing::Restorer& kept) {
    kept.Keep(MaterialFactory::useCustomPipeline);
    kept.Add([] {
        CompoundEntityTracker::Instance().Clear();
        MaterialFactory::ReleaseInstance();
    });
});

}  // namespace
