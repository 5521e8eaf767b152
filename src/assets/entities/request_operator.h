#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "assets/entities/entity.h"
#include "engine/scene/component.h"

namespace PLIX::ZoruvARO {

/// Runs entities in priority tiers, 1 first. A tier that holds a leaf asset holds back every tier after it, so what
/// the user is waiting for overtakes background downloads. Callbacks may schedule and stop freely. Main thread only.
/// It starts what waits late in the frame, after the routines, so that an asset that ended in this frame hands its
/// place on at once: a chain of answers from the disk cache moves on every frame, not every other one.
class RequestOperator : public Component {
public:
    using FinishAllCallback = std::function<void(EntityStatus)>;

    float defaultTimeoutInterval = 40;
    /// Assets start while no more than this many are in flight, so one more than this run at once.
    int maxSimultaneousAssetsInProgress = 5;
    int numberOfQueues = 3;

    /// Made on first use. It ends with its scene, and leaves what it still held Cancelled without calling anyone.
    static RequestOperator& Instance();

    /// Calls back at once for an entity that is complete, and joins the attempt of one that is under way.
    /// Throws std::out_of_range when the priority is not a tier.
    void ScheduleSingle(EntityPtr entity, EntityResultHandler callback, int priority);

    /// Reports once for all of them: the first failure of an entity that is not optional, else Cancelled if any was,
    /// else Complete. A missing list is FailedData.
    void ScheduleMany(std::optional<EntityList> entities, EntityResultHandler eachEntityCallback, int priority,
                      FinishAllCallback finishAllCallback, bool stopAllOnFail);

    /// Also for everything inside a compound entity.
    void SetPriority(const EntityPtr& entity, int newPriority);

    /// No tiers means all of them.
    void StopDownloads(std::vector<int> tiers = {});
    void StopSingleAsset(EntityPtr entity);
    /// A compound entity that has started can only be stopped through its children.
    void StopSingleDraftEntity(EntityPtr entity, bool stopChildren);

    void OnEntityComplete(EntityStatus status, const EntityPtr& entity);

    /// The mean progress. An empty slot counts as 0, and an optional entity only once it is complete.
    static float GetNormalizedEntityProgress(const EntityList& entities);
    static float GetNormalizedEntityProgress(const std::optional<EntityList>& entities);

    /// An asset puts off its completion while its id is locked.
    void IncAssetLock(const std::string& id);
    void DecAssetLock(const std::string& id);
    int GetAssetLock(const std::string& id) const;

    /// Those that have started and not ended, but for any that awaits another (Asset::AwaitsAnother).
    int AssetsInFlight() const;
    /// How many entities wait or run in the present scene's operator, without making one.
    static int PendingEntities();

    void PrintTiers() const;

private:
    struct Batch;

    /// Frames in a row without an asset or an answer on its way, after which the screen is at rest.
    static constexpr int QuietFramesAtRest = 2;

    void OnWake() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void Enqueue(EntityPtr entity, int tier);
    /// Frees the entity's place in its tier and in flight. False when it had none.
    bool Release(EntityPtr entity);
    void StartWaiting(int tier);
    void CancelAbandoned();
    void Cancel(const EntityPtr& entity);
    static void Abandon(Entity& entity);

    std::map<int, EntityList> _tieredQueues;
    std::unordered_map<const Entity*, int> _tierOf;
    int _quietFrames = 0;
    std::unordered_set<const Entity*> _currentAssetDownloads;
    std::unordered_map<std::string, int> _assetLocks;
};

}  // namespace PLIX::ZoruvARO
