#pragma once

#include <algorithm>

#include "assets/entities/entity.h"

namespace PLIX::ZoruvARO {

class AssetProvider;
class BundleAsset;

/// An entity that loads in two phases: its base entities (the recipe), then the data entities that the recipe names.
/// After a failure, scheduling it again resumes at the phase that failed. A subclass that is made with its recipe in
/// hand starts as Partial.
class CompoundEntity : public Entity {
public:
    Routine Process(EntityResultHandler handler) override;
    /// Unloads every sub-entity, whoever else may be using it.
    void UnloadResources() override;

    /// Nothing until the phase has been populated.
    const std::optional<EntityList>& GetBaseEntities() const { return baseEntities; }
    const std::optional<EntityList>& GetDataEntities() const { return dataEntities; }
    /// The base entities, then the data entities, without the empty slots.
    EntityList GetAllSubEntities() const;

    /// Searches the data entities, depth first.
    std::shared_ptr<BundleAsset> GetBundleAssetWithID(std::string_view id) const;

    /// Inserts every T at any depth into a set of shared pointers. It does not look inside a T.
    template <class T, class Set>
    void CollectConstituentEntities(Set& destination) const {
        for (const EntityPtr& entity : GetAllSubEntities()) {
            if (auto match = std::dynamic_pointer_cast<T>(entity)) {
                destination.insert(std::move(match));
            } else if (const auto* nested = dynamic_cast<const CompoundEntity*>(entity.get())) {
                nested->CollectConstituentEntities<T>(destination);
            }
        }
    }

protected:
    /// With `interruptOnFail`, the first failure of an entity that is not optional cancels the rest of its phase.
    CompoundEntity(std::shared_ptr<AssetProvider> provider, bool interruptOnFail);

    // A list that these leave unset, or an exception from one of them, ends the attempt with FailedData.
    virtual void PopulateBaseEntities() = 0;
    virtual void ReadRecipe() = 0;
    virtual void PopulateDataEntities() = 0;

    std::optional<EntityList> baseEntities;
    std::optional<EntityList> dataEntities;
    std::shared_ptr<AssetProvider> assetProvider;

private:
    void DownloadRecipe(const EntityResultHandler& handler);
    void DownloadResources(const EntityResultHandler& handler);
    void RunPhase(EntityStatus phase, const std::optional<EntityList>& entities, const EntityResultHandler& handler,
                  std::function<void()> onComplete);
    bool Prepare(const EntityResultHandler& handler, const std::function<void()>& step);

    bool _interruptOnFail;
};

}  // namespace PLIX::ZoruvARO
