/*
 * Keeps a list of the foil parts in the scene. Each helper registers when it wakes and leaves the
 * list when it is destroyed, and the first to register brings the manager into being.
 */
#include "model/scene/foil_bricks.h"

#include "engine/scene/scene_object.h"

namespace PLIX::ZoruvARO {
namespace {

Ref<FoilBrickManager> instance;

}  // namespace

void FoilBrickHelper::OnWake() { FoilBrickManager::Instance().Register(this); }
void FoilBrickHelper::OnDestroy() { FoilBrickManager::Unregister(this); }

FoilBrickManager& FoilBrickManager::Instance() {
    if (!instance) instance = SceneObject::Create("FoilBrickManager")->AddComponent<FoilBrickManager>();
    return *instance;
}

void FoilBrickManager::Unregister(Ref<FoilBrickHelper> helper) {
    // Going through Instance() here could create a new manager while the scene is being torn down.
    if (instance) std::erase(instance->foilBrickList, helper);
}

}  // namespace PLIX::ZoruvARO
