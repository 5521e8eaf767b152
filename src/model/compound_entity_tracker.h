#pragma once

#include "assets/entities/compound_entity.h"
#include "engine/scene/scene_object.h"

namespace PLIX::ZoruvARO {

class SceneBrick;

using CompoundEntityPtr = std::shared_ptr<CompoundEntity>;

/// Ties a built model to the entity that it was built from. Destroy its object with PLIXDestroy: any other way leaves
/// the materials counted and the bundles loaded.
class CompoundEntityInstance : public Component {
public:
    CompoundEntityPtr Draft;
    std::function<void(const CompoundEntityPtr&, bool unloadRecipes)> UnloadCompoundEntity;
    bool UnloadRecipes = true;
    std::vector<Ref<SceneBrick>> Bricks;

    /// Gives up the bricks' material references, and prunes the materials that nothing uses any more.
    void ReleaseMaterials(bool destroyParts);
    /// Releases the materials, unloads the entity if asked to, and destroys the object. A second call does nothing.
    void Destroy(bool unloadAssets);
    /// Releases the materials and removes this component alone, from an object that lives on, such as part of a rig.
    void Detach();

private:
    void OnDestroy() override;
    void OnQuit() override { _markedForDestroy = true; }

    bool _markedForDestroy = false;
};

/// Knows which compound entities are in use, so that unloading one spares the bundles that another still needs.
class CompoundEntityTracker {
public:
    static CompoundEntityTracker& Instance();
    static void PrintTracker();

    /// Lists the draft, once more if it is listed already. A target gets an instance, for its first brick or for all.
    Ref<CompoundEntityInstance> Register(CompoundEntityPtr draft, Ref<SceneObject> target, bool unloadRecipes,
                                         bool registerSingleInstance);
    /// Adds an instance for all the target's bricks, and leaves the list alone.
    Ref<CompoundEntityInstance> Rebind(CompoundEntityPtr draft, SceneObject& target, bool unloadAssets);
    /// Takes one listing away and unloads nothing. False when there was none.
    bool Remove(const CompoundEntityPtr& draft);

    /// Takes one listing away, unloads the bundles that no listed entity uses, and sets the draft back to Init.
    void UnloadCompoundEntity(CompoundEntityPtr draft, bool unloadRecipes);
    /// Unloads everything that is listed.
    void Clear();

private:
    std::vector<CompoundEntityPtr> _draftList;
};

}  // namespace PLIX::ZoruvARO

namespace PLIX::SceneObjectExtensions {

/// The way to destroy anything that holds built models: the first active instance in the subtree, or all of them,
/// release what they hold before the target goes.
void PLIXDestroy(Ref<SceneObject> target, bool unloadAssets, bool destroyAll);

}  // namespace PLIX::SceneObjectExtensions
