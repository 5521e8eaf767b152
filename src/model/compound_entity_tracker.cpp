/*
 * Ties built models to the entities they came from and gives up what they hold when they go.
 * Register lists a draft and puts a CompoundEntityInstance on the target; PLIXDestroy later finds
 * such instances, and each releases its materials and, if asked to, calls back into the tracker to
 * unload its draft. The state they share is the tracker's list, where one draft may stand several
 * times. Unloading weighs a draft's bundles against what is left in that list.
 */
#include "model/compound_entity_tracker.h"

#include <unordered_set>

#include "assets/storage/asset_cache.h"
#include "frame/logger.h"
#include "model/scene/scene_brick.h"

namespace PLIX::ZoruvARO {
namespace {

/// Inactive objects are normally passed over. A model that is hidden as a whole has only those, and must still
/// release what it holds.
template <class T>
std::vector<Ref<T>> ComponentsInUse(const SceneObject& root) {
    return root.GetComponentsInChildren<T>(root.IsActive() ? Search::ActiveOnly : Search::IncludeInactive);
}

}  // namespace

void CompoundEntityInstance::ReleaseMaterials(bool destroyParts) {
    for (const Ref<SceneBrick>& brick : Bricks) {
        // Bricks can hold an empty entry: the resize(1) in Register makes one when the target has
        // no bricks.
        if (!brick) continue;
        // A selected brick wears copies that were never counted.
        brick->ToggleSelectionStencil(false);
        for (const Ref<ScenePart>& part : brick->Parts) {
            if (!part) continue;
            part->ReleaseMaterials();
            if (destroyParts) Kiro::Destroy(part->Owner());
        }
    }
    // Runs once, after the loop, so that a material shared by several bricks has been given up by
    // all of them.
    AssetCache::PruneMaterialsCache();
}

void CompoundEntityInstance::Destroy(bool unloadAssets) {
    // Setting the flag before anything is destroyed also keeps OnDestroy from warning.
    if (std::exchange(_markedForDestroy, true)) return;
    ReleaseMaterials(true);
    if (unloadAssets && UnloadCompoundEntity) UnloadCompoundEntity(Draft, UnloadRecipes);
    Kiro::Destroy(Owner());
}

void CompoundEntityInstance::Detach() {
    ReleaseMaterials(false);
    // Must be set before DestroyNow, or OnDestroy would warn. The draft stays in the tracker's
    // list.
    _markedForDestroy = true;
    DestroyNow(Ref<Component>(this));
}

void CompoundEntityInstance::OnDestroy() {
    if (_markedForDestroy) return;
    PLIXLogger::LogWarning(
        ZoruvAROLogCategories::Model,
        "Should not be disposing of BASE-made objects manually. Use SceneObject.PLIXDestroy() instead");
}

CompoundEntityTracker& CompoundEntityTracker::Instance() {
    static CompoundEntityTracker tracker;
    return tracker;
}

void CompoundEntityTracker::PrintTracker() {
    constexpr std::string_view Category = ZoruvAROLogCategories::CompoundEntityTracker;
    PLIXLogger::LogDebug(Category, ">> START Printing 'CompoundEntityTracker'");
    for (const CompoundEntityPtr& listed : Instance()._draftList) {
        const CompoundEntity& draft = *listed;
        PLIXLogger::LogDebug(Category, "CompoundEntity Type -> {0}   State -> {1}", ShortTypeName(typeid(draft)),
                             ToString(draft.Status));
    }
    PLIXLogger::LogDebug(Category, "<< END Printing 'CompoundEntityTracker'");
}

Ref<CompoundEntityInstance> CompoundEntityTracker::Register(CompoundEntityPtr draft, Ref<SceneObject> target,
                                                            bool unloadRecipes, bool registerSingleInstance) {
    // The only place that adds to the list, and it leaves out null, so other methods dereference
    // the entries unchecked. The draft is copied here because it is moved from below.
    if (draft) _draftList.push_back(draft);
    if (!target) return {};
    const Ref<CompoundEntityInstance> instance = Rebind(std::move(draft), *target, unloadRecipes);
    // Only the first brick is kept, so this instance will not release the materials of the others.
    if (registerSingleInstance) instance->Bricks.resize(1);
    return instance;
}

Ref<CompoundEntityInstance> CompoundEntityTracker::Rebind(CompoundEntityPtr draft, SceneObject& target,
                                                          bool unloadAssets) {
    const auto instance = target.AddComponent<CompoundEntityInstance>();
    instance->Draft = std::move(draft);
    instance->UnloadCompoundEntity = std::bind_front(&CompoundEntityTracker::UnloadCompoundEntity, this);
    instance->UnloadRecipes = unloadAssets;
    instance->Bricks = ComponentsInUse<SceneBrick>(target);
    return instance;
}

bool CompoundEntityTracker::Remove(const CompoundEntityPtr& draft) {
    // Compares pointers, not contents, and finds the first of several listings.
    const auto listing = std::ranges::find(_draftList, draft);
    if (listing == _draftList.end()) return false;
    _draftList.erase(listing);
    return true;
}

void CompoundEntityTracker::UnloadCompoundEntity(CompoundEntityPtr draft, bool unloadRecipes) {
    if (!draft) return;
    // Comes before the collecting, or the draft's own listing would keep its bundles in use. A
    // draft listed twice keeps its bundles on the first call, through the other listing, and can
    // lose them on the second.
    Remove(draft);

    std::unordered_set<std::shared_ptr<BundleAsset>> inUse, own;
    for (const CompoundEntityPtr& listed : _draftList) listed->CollectConstituentEntities<BundleAsset>(inUse);
    draft->CollectConstituentEntities<BundleAsset>(own);
    for (const auto& bundle : own) {
        if (!inUse.contains(bundle)) bundle->UnloadResources();
    }

    for (const EntityPtr& recipe : draft->GetBaseEntities().value_or(EntityList{})) {
        // Bundles are passed over, since the comparison above has already decided about them.
        if (unloadRecipes && recipe && !dynamic_cast<BundleAsset*>(recipe.get())) recipe->UnloadResources();
    }
    for (const EntityPtr& data : draft->GetDataEntities().value_or(EntityList{})) {
        // Of the data entities, only nested compound ones are set back; none is unloaded here.
        if (dynamic_cast<CompoundEntity*>(data.get())) data->Status = EntityStatus::Init;
    }
    draft->Status = EntityStatus::Init;
}

void CompoundEntityTracker::Clear() {
    // Walks a copy, because each call erases from the list. A bundle shared by two drafts stays
    // loaded until the second of them is unloaded.
    for (const CompoundEntityPtr& draft : std::vector(_draftList)) UnloadCompoundEntity(draft, true);
}

}  // namespace PLIX::ZoruvARO

namespace PLIX {

void SceneObjectExtensions::PLIXDestroy(Ref<SceneObject> target, bool unloadAssets, bool destroyAll) {
    if (!target) return;
    auto instances = ZoruvARO::ComponentsInUse<ZoruvARO::CompoundEntityInstance>(*target);
    if (instances.empty()) {
        PLIXLogger::LogInfo(ZoruvAROLogCategories::Entities,
                            "Did not find any CompoundEntityInstance in sceneobject hierarchy -> {0}", target->name);
    } else if (!destroyAll) {
        // Reached only when there is an instance, so this can only shrink the list; an empty one
        // would gain an empty entry, which the loop below would call.
        instances.resize(1);
    }
    for (const auto& instance : instances) instance->Destroy(unloadAssets);
    Destroy(target);
}

}  // namespace PLIX
