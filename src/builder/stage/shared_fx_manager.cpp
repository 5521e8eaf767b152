/*
 * Plays the particle effects that avatars share. Equip and reveal effects come from two pools, in
 * which a member counts as free while its object is inactive, so an effect's object has to be
 * deactivated before it can be used again. A reveal also switches on a shape mask, which goes off
 * for all revealers together when a particle system that carries a SpriteMaskToggler stops.
 */
#include "builder/stage/shared_fx_manager.h"

#include "avatar/figure/avatar.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_renderer.h"
#include "frame/utils/collections.h"
#include "model/scene/scene_brick.h"

namespace PLIX::AB {

namespace {

// A new member starts inactive, and therefore free.
template <class T>
Ref<T> Grow(std::vector<Ref<T>>& pool, const Template& source) {
    const Ref<SceneObject> object = Instantiate(source);
    object->SetActive(false);
    return pool.emplace_back(object->GetComponent<T>());
}

/// A free member of the pool, now active.
template <class T>
Ref<T> Take(std::vector<Ref<T>>& pool, const Template& source) {
    // The pool grows by one when every member is busy, so a request is never refused, and it
    // doesn't shrink afterwards.
    const auto free = std::ranges::find_if(pool, [](const Ref<T>& member) { return !member->Owner().IsActive(); });
    const Ref<T> member = free != pool.end() ? *free : Grow(pool, source);
    member->Owner().SetActive(true);
    return member;
}

}  // namespace

Ref<SharedFXManager> SharedFXManager::Instance() {
    // Searches the scene on first use, and again if the reference has become empty.
    if (!_instance) _instance = FindComponent<SharedFXManager>();
    return _instance;
}

void SharedFXManager::OnWake() {
    // Filled in advance so that the first effects need not wait for objects to be created.
    for (int i = 0; i < poolSize; ++i) {
        Grow(_psEquipPool, equipTemplate);
        Grow(_spawnedVFXRevealers, revealTemplate);
    }
}

void SharedFXManager::ItemChanged(const SceneItem& newItem) {
    auto meshes = newItem.Owner().GetComponentsInChildren<SkinnedMeshRenderer>();
    // A Brickling's torso is worn by meshes of the rig, which do not lie below the item.
    for (const auto& brick : newItem.SceneBricks) {
        for (const auto& renderer : brick->Renderers) {
            const auto mesh = renderer.As<SkinnedMeshRenderer>();
            // A brick's mesh may also lie below the item; without the check for duplicates it
            // would get two particle systems.
            if (mesh && mesh->IsActiveAndEnabled() && !Utils::Has(meshes, mesh)) meshes.push_back(mesh);
        }
    }
    for (const auto& mesh : meshes) {
        if (!mesh->Name().starts_with("Deco")) CreateParticlesForMesh(mesh);
    }
}

void SharedFXManager::CreateParticlesForMesh(Ref<SkinnedMeshRenderer> mesh) {
    const Ref<ParticleSystem> system = Take(_psEquipPool, equipTemplate);
    // Assigned before Play, so that the particles start from this mesh and not from the one of an
    // earlier use.
    system->skinnedMesh = mesh;
    system->Play();
}

void SharedFXManager::MakePuffyCloud(const Avatar& avatar) {
    Take(_spawnedVFXRevealers, revealTemplate)->ToggleRevealer(avatar);
}

void SharedFXManager::TogglePSRevealMask(bool on) const {
    for (const auto& revealer : _spawnedVFXRevealers) revealer->TogglePSRevealMask(on);
}

void SharedFXManager::UseSharedFX(SharedFXType type, const Vector3& position) const {
    if (type == SharedFXType::arSpawn) ToggleParticles(psSpawn, position, true);
    if (type == SharedFXType::arGroundPlaced) ToggleParticles(psGroundPlace, position, true);
}

void SharedFXManager::ToggleParticles(const ParticleSystems& systems, bool on) {
    for (const auto& system : systems) on ? system->Play() : system->Stop();
}

void SharedFXManager::ToggleParticles(const ParticleSystems& systems, const Vector3& position, bool on) {
    // Stopped before the move, so that systems still playing elsewhere start afresh at the new
    // position.
    ToggleParticles(systems, false);
    if (!on) return;
    for (const auto& system : systems) system->GetTransform().SetPosition(position);
    ToggleParticles(systems, true);
}

void VFXAvatarRevealController::ToggleRevealer(const Avatar& avatar) const {
    // The mask goes on before the particles start.
    TogglePSRevealMask(true);
    GetTransform().SetPosition(ZavureZezorodExtensions::GetAvatarPos(avatar)->Position());
    SharedFXManager::ToggleParticles(psAvatarReveal, true);
}

void VFXAvatarRevealController::TogglePSRevealMask(bool on) const { shapeMaskPSReveal->SetEnabled(on); }

void ParticlesCallbackController::OnWake() {
    // The callback is looked up when the system stops, not here, so it may be assigned after
    // waking.
    Owner().GetComponent<ParticleSystem>()->stopped.Add(this, [this] { particlesStopCallback(); });
}

void SpriteMaskToggler::OnWake() {
    Owner().GetComponent<ParticleSystem>()->stopped.Add(this,
                                                        [] { SharedFXManager::Instance()->TogglePSRevealMask(false); });
}

// Climbs two levels from the avatar and finds the place by name. ToggleRevealer uses the result
// unchecked, so this hierarchy and both names must stay as they are.
Ref<Transform> ZavureZezorodExtensions::GetAvatarPos(const Avatar& avatar) {
    return avatar.GetTransform().Parent()->Parent()->Find("OutfitBackground/OutfitButtons");
}

}  // namespace PLIX::AB
