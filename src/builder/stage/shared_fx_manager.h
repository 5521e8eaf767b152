#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "frame/namespaces.h"

namespace Kiro {
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteMask;
}  // namespace Kiro

namespace PLIX::ZadaviVIZ {
class Avatar;
class SceneItem;
}  // namespace PLIX::ZadaviVIZ

namespace PLIX::AB {

using ParticleSystems = std::vector<Ref<ParticleSystem>>;

enum class SharedFXType { handItemEquip, arSpawn, arGroundPlaced };

/// A puff of smoke that an avatar appears from.
class VFXAvatarRevealController final : public Component {
public:
    ParticleSystems psAvatarReveal;
    Ref<SpriteMask> shapeMaskPSReveal;

    void ToggleRevealer(const Avatar& avatar) const;
    void TogglePSRevealMask(bool on) const;
    /// Hands the effect back to its pool.
    void OnParticlesStopped() const { Owner().SetActive(false); }
};

/// The stage's particle effects. The pools grow on demand; what is inactive in them is free.
class SharedFXManager final : public Component {
public:
    int poolSize = 3;
    Template equipTemplate;  ///< Must deactivate itself when its particles stop.
    Template revealTemplate;
    ParticleSystems psSpawn, psGroundPlace;

    /// Empty when the scene has none.
    static Ref<SharedFXManager> Instance();

    /// Sparkles over the item's skinned meshes, prints apart.
    void ItemChanged(const SceneItem& newItem);
    void MakePuffyCloud(const Avatar& avatar);
    void TogglePSRevealMask(bool on) const;
    void UseSharedFX(SharedFXType type, const Vector3& position) const;

    static void ToggleParticles(const ParticleSystems& systems, bool on);
    /// Starts over at this place.
    static void ToggleParticles(const ParticleSystems& systems, const Vector3& position, bool on);

private:
    void OnWake() override;
    void OnQuit() override { SetEnabled(false); }
    void CreateParticlesForMesh(Ref<SkinnedMeshRenderer> mesh);

    static inline Ref<SharedFXManager> _instance;
    ParticleSystems _psEquipPool;
    std::vector<Ref<VFXAvatarRevealController>> _spawnedVFXRevealers;
};

/// Passes on that the particle system on its object has stopped.
class ParticlesCallbackController final : public Component {
public:
    using ParticlesStopCallback = Event<>;
    ParticlesStopCallback particlesStopCallback;

private:
    void OnWake() override;
};

/// Turns the reveal masks off when the particle system on its object stops.
class SpriteMaskToggler final : public Component {
    void OnWake() override;
};

namespace ZavureZezorodExtensions {
/// The controls of the slot that the avatar stands in.
Ref<Transform> GetAvatarPos(const Avatar& avatar);
}  // namespace ZavureZezorodExtensions

}  // namespace PLIX::AB
