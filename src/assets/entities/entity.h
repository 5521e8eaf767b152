#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/routine.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// A set of flags. A compound entity that did not complete also keeps Init or Partial, which says where to resume.
enum class EntityStatus : std::int32_t {
    None = 0,
    Init = 1,
    Scheduled = 2,
    Progress = 4,
    Partial = 8,
    FailedNetwork = 16,
    FailedData = 32,
    Cancelled = 64,
    Complete = 128,
    All = 127,
};

constexpr EntityStatus operator|(EntityStatus a, EntityStatus b) { return EntityStatus(int(a) | int(b)); }
constexpr EntityStatus Without(EntityStatus status, EntityStatus flags) {
    return EntityStatus(int(status) & ~int(flags));
}
constexpr bool HasAny(EntityStatus status, EntityStatus flags) { return (int(status) & int(flags)) != 0; }

/// The names of the flags, separated by ", ".
std::string ToString(EntityStatus status);

class Entity;
using EntityPtr = std::shared_ptr<Entity>;
/// May have empty slots, which every walk skips.
using EntityList = std::vector<EntityPtr>;

using EntityResultHandler = std::function<void(EntityStatus status, const EntityPtr& caller)>;

/// Calls `first`, then `second`, even if `first` throws. Either may be empty.
EntityResultHandler Combine(EntityResultHandler first, EntityResultHandler second);

/// A class's name with its namespaces, separated by ".".
std::string FullTypeName(std::type_index type);
std::string ShortTypeName(std::type_index type);

/// Anything that the request operator can load. Always owned by a shared_ptr.
///
/// Each scheduling is one attempt, and ends with exactly one call of the callbacks. Unloading an entity, or setting
/// its status, in the middle of an attempt abandons it: the callbacks are then told Cancelled.
class Entity : public std::enable_shared_from_this<Entity> {
public:
    EntityStatus Status = EntityStatus::Init;
    EntityResultHandler FinishedCallback;  ///< Set by scheduling, and used up by the end of the attempt.
    bool Optional = false;                 ///< Its failure does not fail the batch that it is in.
    int Priority = 0;                      ///< The tier that it was last given.

    Entity(const Entity&) = delete;
    virtual ~Entity() = default;

    /// From 0 to 1.
    virtual float Progress() const = 0;
    /// Does the loading, and ends by calling `handler`, then FinishedCallback. For the request operator.
    virtual Routine Process(EntityResultHandler handler) = 0;
    /// Drops what was loaded and, as a rule, returns to Init.
    virtual void UnloadResources() = 0;

    bool IsComplete() const { return Status == EntityStatus::Complete; }
    bool IsInit() const { return Status == EntityStatus::Init; }
    bool IsPartial() const { return HasAny(Status, EntityStatus::Partial); }
    bool IsFailed() const { return IsFailedNetwork() || IsFailedData(); }
    bool IsFailedData() const { return HasAny(Status, EntityStatus::FailedData); }
    bool IsFailedNetwork() const { return HasAny(Status, EntityStatus::FailedNetwork); }
    bool IsScheduled() const { return HasAny(Status, EntityStatus::Scheduled); }
    bool IsInProgress() const { return HasAny(Status, EntityStatus::Progress); }
    bool IsCancelled() const { return HasAny(Status, EntityStatus::Cancelled); }
    bool IsDownloading() const { return IsScheduled() || IsInProgress(); }

protected:
    Entity() = default;

    /// Names the present attempt. Work that comes back later asks IsRunning before it touches anything.
    std::uint64_t Attempt() const { return _attempt; }
    bool IsRunning(std::uint64_t attempt) const { return attempt == _attempt && IsInProgress(); }

    /// Ends the attempt with this status. A callback may schedule the entity again.
    void Finish(EntityStatus status, const EntityResultHandler& handler);
    /// The attempt was called off: stop whatever is under way.
    virtual void OnAbandoned() {}

private:
    friend class RequestOperator;

    void Report(EntityStatus status, const EntityResultHandler& handler);

    std::uint64_t _attempt = 0;
};

}  // namespace PLIX::ZoruvARO
