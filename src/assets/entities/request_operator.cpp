/*
 * Queues entities in numbered tiers and starts them frame by frame, within a limit on the assets
 * in flight. Scheduling puts an entity in a tier and joins its callbacks; OnLateFrame clears out
 * abandoned attempts and starts waiting ones; the end of an attempt releases the entity before its
 * stored callback runs. The tier queues own the entities, while the tier lookup and the in-flight
 * set refer to them by raw pointer, so Enqueue and Release must keep the three in step. Compound
 * entities feed their sub-entities back through ScheduleMany.
 */
#include "assets/entities/request_operator.h"

#include <algorithm>

#include "assets/entities/asset.h"
#include "assets/entities/compound_entity.h"
#include "engine/graphics/texture.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene_object.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

using enum EntityStatus;

namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::RequestOperator;

Ref<RequestOperator> instance;

bool IsLeaf(const EntityPtr& entity) { return dynamic_cast<const Asset*>(entity.get()); }
CompoundEntity* AsCompound(const EntityPtr& entity) { return dynamic_cast<CompoundEntity*>(entity.get()); }
std::type_index TypeOf(const Entity& entity) { return typeid(entity); }

}  // namespace

/// Owned by the callbacks of its entities, which is why it holds them weakly.
struct RequestOperator::Batch {
    /// Notes how one slot ended, and reports for the batch if it was the last.
    void Count(std::size_t slot, EntityStatus status, bool optional) {
        // An emptied slot is skipped when a failure stops the rest of the batch.
        waiting[slot].reset();
        const bool failed = HasAny(status, FailedNetwork | FailedData);
        // The first failure that matters is kept, and it outranks cancellation: if one entity
        // fails and the other two are then cancelled, the batch reports the failure. An optional
        // failure sets neither field, so with the rest complete the batch is Complete.
        if (failed && !optional && failedStatus == None) failedStatus = status;
        if (!failed && status != Complete) cancelled = true;
        if (--remaining == 0 && finishAll)
            finishAll(failedStatus != None ? failedStatus : cancelled ? Cancelled : Complete);
    }

    std::vector<std::weak_ptr<Entity>> waiting;
    std::size_t remaining = 0;
    FinishAllCallback finishAll;
    EntityStatus failedStatus = None;
    bool cancelled = false;
};

RequestOperator& RequestOperator::Instance() {
    if (!instance) instance = SceneObject::Create("RequestOperator")->AddComponent<RequestOperator>();
    return *instance;
}

// Asks without creating the operator, unlike Instance.
int RequestOperator::PendingEntities() { return instance ? int(instance->_tierOf.size()) : 0; }

void RequestOperator::OnWake() {
    Asset::DefaultTimeoutInterval = defaultTimeoutInterval;
    // Indexing creates the empty queue. Tiers start at 1 because 0 in the tier lookup means "not
    // queued", and a tier not created here makes the lookup in Enqueue throw.
    for (int tier = 1; tier <= numberOfQueues; ++tier) _tieredQueues[tier];
}

void RequestOperator::OnDestroy() {
    // Cached assets outlive the scene. Left as they are, they would look under way for ever.
    for (auto& [number, tier] : _tieredQueues) {
        for (const EntityPtr& entity : std::exchange(tier, {})) {
            Abandon(*entity);
            // Dropped without being called, so nobody hears of an attempt that ends with the
            // scene.
            entity->FinishedCallback = nullptr;
        }
    }
    _tierOf.clear();
    _currentAssetDownloads.clear();
}

void RequestOperator::ScheduleSingle(EntityPtr entity, EntityResultHandler callback, int priority) {
    if (!entity) throw ArgumentError("There is no entity to schedule");
    SetPriority(entity, priority);
    if (entity->IsComplete()) {
        if (callback) callback(Complete, entity);
        return;
    }
    if (!entity->IsDownloading()) {
        // Whoever still waits for an attempt that was abandoned in this frame gets the result of the new one.
        if (Release(entity)) {
            Abandon(*entity);
        } else {
            entity->FinishedCallback = nullptr;
        }
        Enqueue(entity, priority);
        // An asset starts over, but a compound entity keeps its Init or Partial flag, from which
        // it works out the phase to resume. Enqueue comes first, so an unknown tier throws before
        // the status says Scheduled.
        entity->Status = IsLeaf(entity) ? Scheduled : entity->Status | Scheduled;
    }
    // An entity that is already under way is not started twice; the new callback simply joins the
    // earlier ones.
    entity->FinishedCallback = Combine(std::move(entity->FinishedCallback), std::move(callback));
}

void RequestOperator::ScheduleMany(std::optional<EntityList> entities, EntityResultHandler eachEntityCallback,
                                   int priority, FinishAllCallback finishAllCallback, bool stopAllOnFail) {
    if (!entities) PLIXLogger::LogWarning(Category, "Entity array is null");
    if (entities) std::erase(*entities, nullptr);
    if (!entities || entities->empty()) {
        // An empty list has nothing left to load and succeeds, whereas a missing list is a
        // failure.
        if (finishAllCallback) finishAllCallback(entities ? Complete : FailedData);
        return;
    }

    for (const EntityPtr& entity : *entities) SetPriority(entity, priority);
    // The count is complete before anything is scheduled, because an entity that is already
    // complete calls back at once. With three entities, such a first one takes the count from 3 to
    // 2 and cannot end the batch early.
    const auto batch = std::make_shared<Batch>(Batch{.waiting = {entities->begin(), entities->end()},
                                                     .remaining = entities->size(),
                                                     .finishAll = std::move(finishAllCallback)});
    for (std::size_t slot = 0; slot < entities->size(); ++slot) {
        const auto count = [this, batch, slot, stopAllOnFail](EntityStatus status, const EntityPtr& entity) {
            batch->Count(slot, status, entity->Optional);
            // Cancellation does not pass this test, so the entities stopped below do not set off
            // another round of stopping.
            if (!stopAllOnFail || entity->Optional || !HasAny(status, FailedNetwork | FailedData)) return;
            for (const auto& waiting : batch->waiting) {
                const EntityPtr other = waiting.lock();
                if (other && other != entity)
                    IsLeaf(other) ? StopSingleAsset(other) : StopSingleDraftEntity(other, true);
            }
        };
        // The caller's callback runs ahead of the count, so it has heard of the last entity before
        // the batch reports.
        ScheduleSingle((*entities)[slot], Combine(eachEntityCallback, Guarded(this, count)), priority);
    }
}

void RequestOperator::SetPriority(const EntityPtr& entity, int newPriority) {
    if (!entity) return;
    if (entity->IsDownloading()) Enqueue(entity, newPriority);
    entity->Priority = newPriority;
    if (const CompoundEntity* compound = AsCompound(entity)) {
        for (const EntityPtr& child : compound->GetAllSubEntities()) SetPriority(child, newPriority);
    }
}

// Takes its own reference, since the caller's may be an element of the queue that is erased from.
// Moving to another tier puts the entity at the back of that queue.
void RequestOperator::Enqueue(EntityPtr entity, int tier) {
    EntityList& queue = _tieredQueues.at(tier);
    int& present = _tierOf[entity.get()];
    if (present == tier) return;
    if (present != 0) std::erase(_tieredQueues.at(present), entity);
    present = tier;
    queue.push_back(std::move(entity));
}

// Tells whether the entity was still queued, which ScheduleSingle uses to recognise an attempt
// abandoned in this frame.
bool RequestOperator::Release(EntityPtr entity) {
    _currentAssetDownloads.erase(entity.get());
    const auto place = _tierOf.extract(entity.get());
    if (place) std::erase(_tieredQueues.at(place.mapped()), entity);
    return bool(place);
}

void RequestOperator::OnLateFrame() {
    CancelAbandoned();
    for (const auto& [number, tier] : _tieredQueues) {
        StartWaiting(number);
        // Later tiers wait while this one still holds an asset. Compound entities do not block
        // them, as they only wait for others.
        if (std::ranges::any_of(tier, IsLeaf)) break;
    }
    // A screen whose assets and answers have all come in has drawn what it was built to show.
    _quietFrames = _tierOf.empty() && Kiro::WebRequest::InFlight() == 0 ? _quietFrames + 1 : 0;
    if (_quietFrames > QuietFramesAtRest) Kiro::Texture::LetGoOfUndrawn();
}

void RequestOperator::StartWaiting(int tier) {
    // Walk a copy: starting an entity can complete it at once, and its callback may change the tier.
    for (const EntityPtr& entity : EntityList(_tieredQueues.at(tier))) {
        if (AssetsInFlight() > maxSimultaneousAssetsInProgress) return;
        // An earlier callback in this walk may have stopped this entity or moved it to another
        // tier.
        if (!entity->IsScheduled() || entity->Priority != tier) continue;
        if (IsLeaf(entity)) {
            // Entered before Process runs, so that an asset that ends at once is taken out again
            // by its release.
            _currentAssetDownloads.insert(entity.get());
        } else {
            entity->Status = Without(entity->Status, Scheduled);
        }
        Start(entity->Process(Guarded(this, &RequestOperator::OnEntityComplete)));
    }
}

void RequestOperator::CancelAbandoned() {
    EntityList abandoned;
    for (const auto& [number, tier] : _tieredQueues) {
        std::ranges::remove_copy_if(tier, std::back_inserter(abandoned), &Entity::IsDownloading);
    }
    for (const EntityPtr& entity : abandoned) {
        // Checked again, because the callbacks of an entity cancelled earlier in this loop may
        // have rescheduled or released this one.
        if (!entity->IsDownloading() && _tierOf.contains(entity.get())) Cancel(entity);
    }
}

void RequestOperator::OnEntityComplete(EntityStatus, const EntityPtr& entity) {
    if (!Release(entity)) PLIXLogger::LogInfo(Category, "Trying to stop an orphaned entity!");
}

void RequestOperator::StopDownloads(std::vector<int> tiers) {
    const auto listed = [&] {
        EntityList entities;
        for (const auto& [number, tier] : _tieredQueues) {
            if (tiers.empty() || std::ranges::count(tiers, number))
                entities.insert(entities.end(), tier.begin(), tier.end());
        }
        return entities;
    };
    for (const EntityPtr& entity : listed()) {
        if (IsLeaf(entity)) StopSingleAsset(entity);
    }
    // Listed afresh, since cancelling the assets runs callbacks that change the queues. Compound
    // entities in progress are left to end through the results of their sub-entities.
    for (const EntityPtr& entity : listed()) {
        if (!IsLeaf(entity)) StopSingleDraftEntity(entity, false);
    }
}

void RequestOperator::StopSingleAsset(EntityPtr entity) {
    if (!entity) return;
    if (!_tieredQueues.contains(entity->Priority)) {
        PLIXLogger::LogWarning(Category, "Trying to stop a '{0}' asset without a tier", FullTypeName(TypeOf(*entity)));
    } else if (entity->IsDownloading()) {
        Cancel(entity);
    }
}

void RequestOperator::StopSingleDraftEntity(EntityPtr entity, bool stopChildren) {
    const CompoundEntity* compound = AsCompound(entity);
    if (!compound) return;
    if (!_tieredQueues.contains(entity->Priority)) {
        PLIXLogger::LogWarning(Category, "Trying to stop a '{0}' DrafEntity without a tier",
                               FullTypeName(TypeOf(*entity)));
    } else if (entity->IsScheduled()) {
        // Nothing of this attempt has started yet, so it can be cancelled directly. One in
        // progress is instead stopped through its children, whose results end its batch.
        Cancel(entity);
    } else if (entity->IsInProgress() && stopChildren) {
        const EntityList children = compound->GetAllSubEntities();
        for (const EntityPtr& child : children) {
            if (IsLeaf(child) && child->IsDownloading()) StopSingleAsset(child);
        }
        for (const EntityPtr& child : children) {
            if (child->IsDownloading()) StopSingleDraftEntity(child, true);
        }
    }
}

// Releases first, so that a callback may queue the entity again. Report leaves the status as
// Abandon set it: Partial | Scheduled (10) becomes Partial | Cancelled (72), and the phase
// survives.
void RequestOperator::Cancel(const EntityPtr& entity) {
    Release(entity);
    Abandon(*entity);
    entity->Report(Cancelled, nullptr);
}

void RequestOperator::Abandon(Entity& entity) {
    if (entity.IsDownloading()) entity.Status = Without(entity.Status, Scheduled | Progress) | Cancelled;
    // Raised before the work is stopped, so anything that stopping it sets off already belongs to
    // an old attempt.
    ++entity._attempt;
    entity.OnAbandoned();
}

float RequestOperator::GetNormalizedEntityProgress(const EntityList& entities) {
    float sum = 0;
    int counted = 0;
    for (const EntityPtr& entity : entities) {
        // Optional entities count only once complete, while an empty slot counts as 0. Progress of
        // 1 and 0.5 plus an empty slot gives 1.5 / 3 = 0.5.
        if (entity && entity->Optional && !entity->IsComplete()) continue;
        ++counted;
        if (entity) sum += entity->Progress();
    }
    return counted ? Clamp01(sum / float(counted)) : 0;
}

float RequestOperator::GetNormalizedEntityProgress(const std::optional<EntityList>& entities) {
    return entities ? GetNormalizedEntityProgress(*entities) : 0;
}

void RequestOperator::IncAssetLock(const std::string& id) {
    if (!id.empty()) ++_assetLocks[id];
}

void RequestOperator::DecAssetLock(const std::string& id) {
    const auto lock = _assetLocks.find(id);
    // An unknown id is ignored, and an entry is removed at zero, so the map holds only ids that
    // are locked.
    if (lock != _assetLocks.end() && --lock->second == 0) _assetLocks.erase(lock);
}

int RequestOperator::GetAssetLock(const std::string& id) const {
    const auto lock = _assetLocks.find(id);
    return lock != _assetLocks.end() ? lock->second : 0;
}

int RequestOperator::AssetsInFlight() const {
    // Only assets are in flight.
    return int(std::ranges::count_if(_currentAssetDownloads, [](const Entity* entity) {
        // The cast relies on StartWaiting entering nothing but assets. One that awaits another
        // gives up its place, or the asset it waits for might never get one.
        return !static_cast<const Asset*>(entity)->AwaitsAnother();
    }));
}

void RequestOperator::PrintTiers() const {
    PLIXLogger::LogDebug(Category, "<< PRINTING OPERATOR TIERS >>");
    PLIXLogger::LogDebug(Category, "Current progress downloads -> {0}", AssetsInFlight());
    for (const auto& [number, tier] : _tieredQueues) {
        for (const EntityPtr& entity : tier) {
            PLIXLogger::LogDebug(Category, "Tier {0} asset -> {1} Status -> {2}", number,
                                 ShortTypeName(TypeOf(*entity)), ToString(entity->Status));
        }
    }
}

}  // namespace PLIX::ZoruvARO
