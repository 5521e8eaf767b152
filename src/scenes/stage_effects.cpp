/*
 * Creates the shared effects manager and fills it with four effects, each described by a block of
 * particle settings. The equip sparkles and the reveal are handed over as templates, while the two
 * AR effects are built at once as children of the manager. AddParticles is the common path, so the
 * layer is set in one place. The reveal also needs wiring: its controller has to hear when the
 * smoke stops.
 */
#include "scenes/stage_effects.h"

#include "builder/stage/shared_fx_manager.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/io/resources.h"
#include "engine/scene/layers.h"

namespace PLIX::AB {

namespace {

const std::vector Confetti{Color::White, Color::FromHex(0xFFE27A), Color::FromHex(0xFFB03B), Color::FromHex(0x8FE3FF)};

// Settings that a caller does not name keep the defaults of ParticleSettings.
Ref<ParticleSystem> AddParticles(std::string name, Ref<Transform> parent, ParticleSettings settings) {
    const auto object = SceneObject::Create(std::move(name), parent);
    object->layer = Layers::Interface;
    const auto system = object->AddComponent<ParticleSystem>();
    // The component derives from its settings, so assigning through the base replaces just that
    // part and leaves the rest of the system as it is.
    static_cast<ParticleSettings&>(*system) = std::move(settings);
    return system;
}

// A single burst of seven is emitted from a skinned mesh, which is not chosen here. Drag slows the
// sparkles while the acceleration carries them upwards, and the object switches itself off once
// the system stops.
Ref<SceneObject> BuildEquipSparkles() {
    return AddParticles("EquipSparkles", {},
                        {.duration = 0.1f,
                         .burst = 7,
                         .shape = EmitterShape::SkinnedMesh,
                         .lifetime{0.4f, 0.75f},
                         .speed{1.2f, 2.6f},
                         .size{0.22f, 0.45f},
                         .colors = Confetti,
                         .acceleration{0, 1.2f, 0},
                         .drag = 2.5f,
                         .deactivatesOnStop = true})
        ->Owner();
}

Ref<SceneObject> BuildReveal() {
    const auto root = SceneObject::Create("AvatarReveal");
    // The mask has to exist before the smoke, whose settings refer to it. The controller below is
    // given the same mask.
    const auto mask = SceneObject::Create("Mask", root->GetTransform())->AddComponent<SpriteMask>();
    mask->GetTransform().SetLocalScale({3.95f, 6.9f, 1});
    const auto smoke = AddParticles("Smoke", root->GetTransform(),
                                    {.duration = 0.1f,
                                     .burst = 24,
                                     .radius = 1.4f,
                                     .lifetime{0.6f, 0.9f},
                                     .speed{1, 3},
                                     .size{1.4f, 2.4f},
                                     .spin{-40, 40},
                                     .drag = 2,
                                     .texture = Resources::Load<Texture>("Effects/Puff"),
                                     .mask = mask});

    const auto reveal = root->AddComponent<VFXAvatarRevealController>();
    reveal->psAvatarReveal = {smoke};
    reveal->shapeMaskPSReveal = mask;
    smoke->Owner().AddComponent<SpriteMaskToggler>();
    // The end of the smoke is what reports back to the controller. The callback component
    // therefore sits on the smoke's own object, while the receiver is the controller on the root.
    smoke->Owner().AddComponent<ParticlesCallbackController>()->particlesStopCallback.Add(
        reveal.Get(), &VFXAvatarRevealController::OnParticlesStopped);
    return root;
}

}  // namespace

void BuildStageEffects() {
    const auto effects = SceneObject::Create("SharedFXManager")->AddComponent<SharedFXManager>();
    effects->equipTemplate = Template(BuildEquipSparkles);
    effects->revealTemplate = Template(BuildReveal);

    // In AR a unit is a metre.
    Transform& root = effects->GetTransform();
    // These sizes are about a fiftieth of those on the stage: 0.02 to 0.05 is two to five
    // centimetres. Besides the burst of 16, a rate of 60 over a duration of 0.4 adds about 24
    // particles.
    effects->psSpawn = {AddParticles("ARSpawn", root,
                                     {.duration = 0.4f,
                                      .burst = 16,
                                      .rate = 60,
                                      .shape = EmitterShape::Circle,
                                      .radius = 0.08f,
                                      .speed{0.05f, 0.2f},
                                      .size{0.02f, 0.05f},
                                      .colors = Confetti,
                                      .acceleration{0, 0.9f, 0}})};
    // No rate is named, so the effect rests on its burst of 28. The narrow range of speeds keeps
    // the particles close together as the circle widens, and the strong drag soon slows them.
    effects->psGroundPlace = {AddParticles("ARGroundPlaced", root,
                                           {.duration = 0.1f,
                                            .burst = 28,
                                            .shape = EmitterShape::Circle,
                                            .radius = 0.06f,
                                            .lifetime{0.4f, 0.6f},
                                            .speed{0.4f, 0.6f},
                                            .size{0.03f, 0.06f},
                                            .drag = 4,
                                            .look = ParticleLook::Glow})};
}

}  // namespace PLIX::AB
