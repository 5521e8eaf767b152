#pragma once

#include "engine/core/event.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/math/curve.h"

namespace Kiro {

/// Each particle draws its own value from between the two.
struct FloatRange {
    float min = 0;
    float max = min;
};

enum class EmitterShape {
    Sphere,      ///< From within `radius`, outwards.
    Circle,      ///< From the rim of a circle of `radius` in the xz plane, outwards.
    Box,         ///< From within `boxSize`, upwards.
    SkinnedMesh  ///< From the surface of `skinnedMesh` as it is posed, along its normals.
};

/// What a particle without a texture looks like.
enum class ParticleLook { Glow, Disc, Sparkle, Square };

struct ParticleSettings {
    float duration = 0.5f;  ///< Of the emission, in seconds.
    int burst = 20;         ///< Particles at the start.
    float rate = 0;         ///< Particles a second after that.

    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0.5f;
    Vector3 boxSize{1};
    Ref<SkinnedMeshRenderer> skinnedMesh;

    FloatRange lifetime{0.5f, 0.9f};
    FloatRange speed{1, 2};
    FloatRange size{0.15f, 0.3f};
    FloatRange spin{-180, 180};               ///< Degrees a second.
    std::vector<Color> colors{Color::White};  ///< Each particle takes one.
    Vector3 acceleration;
    float drag = 0;  ///< The rate at which speed decays.
    Curve sizeOverLife{{{0, 0, 8, 8}, {0.2f, 1}, {1, 0.3f, -1, -1}}};
    Curve alphaOverLife{{{0.6f, 1}, {1, 0}}};

    ParticleLook look = ParticleLook::Sparkle;
    std::shared_ptr<Texture> texture;
    Ref<SpriteMask> mask;

    bool deactivatesOnStop = false;  ///< Switches its object off after `stopped`.
};

/// Emits quads that face the camera and move in the world; the object's scale at their birth scales them. It makes
/// its own material unless it is given one. Nothing happens until Play, and disabling it removes all particles.
class ParticleSystem final : public Renderer, public ParticleSettings {
public:
    /// The emission has ended and the last particle is gone.
    Event<> stopped;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& original) : Renderer(original), ParticleSettings(original) {}

    /// Starts the emission over; particles that are under way live on.
    void Play();
    /// Ends the emission.
    void Stop() { _emitting = false; }
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const { return int(_particles.size()); }

    std::shared_ptr<Mesh> SharedMesh() const override { return _mesh; }
    Geometry CurrentGeometry() const override { return {.mesh = _mesh.get()}; }
    void OnWillRender(const Camera& camera) override;

    /// For the engine's loop only.
    void Advance(float seconds);

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float scale, size, angle, spin, lifetime;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Emit(int count);
    void UpdateMaterial();

    std::vector<Particle> _particles;
    std::shared_ptr<Mesh> _mesh;
    float _elapsed = 0;
    float _due = 0;
    bool _emitting = false;
    bool _playing = false;
};

}  // namespace Kiro
