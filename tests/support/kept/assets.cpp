// What the asset layer keeps for the whole process: the cache of bundles and resources, and the counts of materials.

#include "assets/storage/asset_cache.h"
#include "assets/storage/material_reference_counter.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX::ZoruvARO;

const Testing::KeptByFloor assets([](Testing::Restorer& kept) {
    kept.Add([] {
        AssetCache::ClearCache(true);
        MaterialReferenceCounter::Clear();
    });
});

}  // namespace
