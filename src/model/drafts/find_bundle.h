#pragma once

#include <set>

#include "assets/bundles/bundle_asset.h"
#include "assets/entities/compound_entity.h"
#include "frame/errors.h"

namespace PLIX::ZoruvARO {

/// The draft's bundle of this class and id; null when it has none. Designs and decoration briefs are numbered
/// independently, so the id alone may lead to the wrong class.
template <std::derived_from<BundleAsset> T>
std::shared_ptr<T> FindBundle(const CompoundEntity& draft, std::string_view id) {
    if (auto first = std::dynamic_pointer_cast<T>(draft.GetBundleAssetWithID(id))) return first;
    std::set<std::shared_ptr<T>> bundles;
    draft.CollectConstituentEntities<T>(bundles);
    const auto found = std::ranges::find_if(bundles, [&](const auto& bundle) { return bundle->Args.ID == id; });
    return found != bundles.end() ? *found : nullptr;
}

/// The same for a bundle that must have loaded. Throws InvalidOperationError.
template <std::derived_from<BundleAsset> T>
std::shared_ptr<T> RequireBundle(const CompoundEntity& draft, const std::string& id) {
    if (auto bundle = FindBundle<T>(draft, id); bundle && bundle->IsComplete()) return bundle;
    throw InvalidOperationError("The draft has no loaded " + ShortTypeName(typeid(T)) + " with ID '" + id + "'");
}

}  // namespace PLIX::ZoruvARO
