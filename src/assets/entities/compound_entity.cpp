/*
 * Loads an entity as two batches of sub-entities: one that brings the recipe, one that brings what
 * the recipe names. Process picks the phase from Status, RunPhase hands that phase's list to the
 * request operator, and the batch's result either starts the next step or ends the attempt through
 * Finish. Status carries the phase bit throughout, which tells the next attempt where to begin.
 */
#include "assets/entities/compound_entity.h"

#include "assets/bundles/bundle_asset.h"
#include "assets/entities/request_operator.h"
#include "engine/core/console.h"

namespace PLIX::ZoruvARO {

using enum EntityStatus;

CompoundEntity::CompoundEntity(std::shared_ptr<AssetProvider> provider, bool interruptOnFail)
    : assetProvider(std::move(provider)), _interruptOnFail(interruptOnFail) {}

Routine CompoundEntity::Process(EntityResultHandler handler) {
    // Finish may run callbacks that drop the last other owner; this reference keeps the object
    // alive until the call below returns.
    const EntityPtr self = shared_from_this();
    // Init outranks Partial when both are set, and the recipe is then loaded again.
    IsPartial() && !HasAny(Status, Init) ? DownloadResources(handler) : DownloadRecipe(handler);
    co_return;
}

void CompoundEntity::DownloadRecipe(const EntityResultHandler& handler) {
    if (!Prepare(handler, [this] { PopulateBaseEntities(); })) return;
    RunPhase(Init, baseEntities, handler, [this, handler] {
        Status = Partial;
        const auto readRecipe = [this] {
            ReadRecipe();
            PopulateDataEntities();
        };
        if (Prepare(handler, readRecipe)) DownloadResources(handler);
    });
}

void CompoundEntity::DownloadResources(const EntityResultHandler& handler) {
    RunPhase(Partial, dataEntities, handler, [this, handler] { Finish(Complete, handler); });
}

void CompoundEntity::RunPhase(EntityStatus phase, const std::optional<EntityList>& entities,
                              const EntityResultHandler& handler, std::function<void()> onComplete) {
    Status = phase | EntityStatus::Progress;
    const auto onEnd = [this, phase, handler, onComplete = std::move(onComplete),
                        attempt = Attempt()](EntityStatus end) {
        // A data phase that ends FailedNetwork (16) leaves FailedNetwork | Partial (24), so the
        // next attempt skips the recipe. The attempt check drops results that belong to an earlier
        // attempt.
        if (IsRunning(attempt)) end == Complete ? onComplete() : Finish(end | phase, handler);
    };
    RequestOperator::Instance().ScheduleMany(entities, nullptr, Priority, Guarded(this, onEnd), _interruptOnFail);
}

bool CompoundEntity::Prepare(const EntityResultHandler& handler, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        Console::ReportException("preparing a " + ShortTypeName(typeid(*this)));
    }
    // Init even when the recipe has already arrived, so the next attempt fetches it afresh. The
    // callbacks have run by the time this returns false, so the caller must do nothing more.
    Finish(FailedData | Init, handler);
    return false;
}

void CompoundEntity::UnloadResources() {
    for (const EntityPtr& entity : GetAllSubEntities()) entity->UnloadResources();
    // In the middle of an attempt this clears Progress, which is how the operator notices that the
    // attempt was abandoned.
    Status = Init;
}

EntityList CompoundEntity::GetAllSubEntities() const {
    EntityList all;
    if (baseEntities) all = *baseEntities;
    if (dataEntities) all.insert(all.end(), dataEntities->begin(), dataEntities->end());
    std::erase(all, nullptr);
    return all;
}

std::shared_ptr<BundleAsset> CompoundEntity::GetBundleAssetWithID(std::string_view id) const {
    if (!dataEntities) return nullptr;
    for (const EntityPtr& entity : *dataEntities) {
        if (auto bundle = std::dynamic_pointer_cast<BundleAsset>(entity)) {
            if (bundle->Args.ID == id) return bundle;
        } else if (const auto* nested = dynamic_cast<const CompoundEntity*>(entity.get())) {
            if (auto found = nested->GetBundleAssetWithID(id)) return found;
        }
    }
    return nullptr;
}

}  // namespace PLIX::ZoruvARO
