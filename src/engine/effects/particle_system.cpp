/*
 * Simulates particles on the CPU, in world space, and turns them into quads for whichever camera
 * is about to draw. Play only sets the state; Advance then moves the living particles, drops the
 * expired ones and calls Emit, and OnWillRender refills the mesh that SharedMesh hands out. `_due`
 * carries the particles still owed from one frame to the next. `_emitting` ends with the duration
 * or with Stop, while `_playing` lasts until the last particle has gone or the system is disabled.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro {

namespace {

/// In the world.
struct Birthplace {
    Vector3 position;
    Vector3 direction;
};

float Draw(const FloatRange& range) { return Random::Range(range.min, range.max); }

/// Picks points of a posed mesh, evenly over its area.
class SurfaceSampler {
public:
    explicit SurfaceSampler(const Renderer::Geometry& geometry) : _geometry(geometry) {
        if (!geometry.mesh || !geometry.mesh->IsDrawable()) return;
        float total = 0;
        for (std::size_t triangle = 0; triangle < geometry.mesh->Triangles().size() / 3; ++triangle) {
            const auto [a, b, c] = Corners(triangle);
            // Running sums of twice each triangle's area; the factor cancels out, since Pick
            // scales its draw by the last sum.
            _areaUpTo.push_back(total += glm::length(glm::cross(b - a, c - a)));
        }
    }

    bool IsEmpty() const { return _areaUpTo.empty() || !(_areaUpTo.back() > 0); }

    Birthplace Pick() const {
        // Sums of 1 and 4 give the second triangle three draws in four: 0.5 * 4 = 2 lies past the
        // 1. The search leaves out the last entry, so a draw beyond all the others still ends on a
        // real triangle.
        const auto chosen =
            std::lower_bound(_areaUpTo.begin(), _areaUpTo.end() - 1, Random::Value() * _areaUpTo.back());
        const auto [a, b, c] = Corners(chosen - _areaUpTo.begin());
        // The root evens out the spread, as the area near `a` grows with the square of the
        // distance: a draw of 0.25 goes halfway out, and a quarter of the triangle lies within
        // that.
        const float outwards = std::sqrt(Random::Value());
        const Vector3 point = Lerp(a, Lerp(b, c, Random::Value()), outwards);
        return {MultiplyPoint(_geometry.localToWorld, point),
                MultiplyVector(_geometry.localToWorld, glm::cross(Normalized(b - a), Normalized(c - a)))};
    }

private:
    std::array<Vector3, 3> Corners(std::size_t triangle) const {
        const auto& positions = _geometry.deformation ? _geometry.deformation->positions : _geometry.mesh->Positions();
        const std::uint32_t* indices = &_geometry.mesh->Triangles()[triangle * 3];
        return {positions[indices[0]], positions[indices[1]], positions[indices[2]]};
    }

    Renderer::Geometry _geometry;
    std::vector<float> _areaUpTo;
};

Birthplace PickInShape(const ParticleSettings& settings, const Transform& emitter) {
    const float angle = Random::Range(0.0f, 2 * Pi);
    Vector3 direction(std::cos(angle), 0, std::sin(angle)), position = direction * settings.radius;
    if (settings.shape == EmitterShape::Sphere) {
        // An even draw of the height covers the sphere without crowding its poles; at 0.6 the ring
        // has a radius of 0.8. The cube root evens out the volume: a draw of 0.125 lands at half
        // the radius.
        const float height = Random::Range(-1.0f, 1.0f);
        direction = direction * std::sqrt(1 - height * height) + Axis::Up * height;
        position = direction * settings.radius * std::cbrt(Random::Value());
    } else if (settings.shape == EmitterShape::Box) {
        direction = Axis::Up;
        position = (Vector3{Random::Value(), Random::Value(), Random::Value()} - 0.5f) * settings.boxSize;
    }
    return {emitter.TransformPoint(position), emitter.TransformDirection(direction)};
}

}  // namespace

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) return;
    _playing = _emitting = true;
    _elapsed = 0;
    // The burst waits here for the next Advance, so a Stop before then cancels it.
    _due = float(burst);
}

void ParticleSystem::Advance(float seconds) {
    if (!_playing) return;
    for (Particle& particle : _particles) {
        particle.age += seconds;
        // The exponential gives drag the same effect however the time is cut into frames, and it
        // cannot turn the velocity round.
        particle.velocity = (particle.velocity + acceleration * particle.scale * seconds) * std::exp(-drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (_emitting) {
        // Counts only the part of the frame within the duration: at 0.48 of 0.5 seconds, a frame
        // of 0.033 adds 0.02 * `rate`. The fraction is carried over, so a rate of 10 at 0.04 a
        // frame yields its first particle in the third, with 0.2 left.
        _due += rate * std::clamp(duration - _elapsed, 0.0f, seconds);
        _elapsed += seconds;
        Emit(int(_due));
        _due -= std::floor(_due);
        _emitting = _elapsed < duration;
    }
    if (_emitting || !_particles.empty()) return;

    // Cleared before the handlers run, since one of them may call Play again or destroy the
    // system; the last line tests for both.
    _playing = false;
    stopped();
    if (deactivatesOnStop && IsAlive() && !_playing) Owner().SetActive(false);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || colors.empty()) return;
    const bool fromMesh = shape == EmitterShape::SkinnedMesh;
    const SurfaceSampler surface(fromMesh && skinnedMesh ? skinnedMesh->CurrentGeometry() : Geometry{});
    if (fromMesh && surface.IsEmpty()) return;

    const float scale = std::abs(GetTransform().WorldScale().y);
    for (int i = 0; i < count; ++i) {
        const auto [position, direction] = fromMesh ? surface.Pick() : PickInShape(*this, GetTransform());
        // The floor under the lifetime keeps OnWillRender from dividing by zero.
        _particles.push_back({.position = position,
                              .velocity = Normalized(direction) * Draw(speed) * scale,
                              .color = colors[Random::Range(0, int(colors.size()))],
                              .scale = scale,
                              .size = Draw(size),
                              .angle = Random::Range(0.0f, 360.0f),
                              .spin = Draw(spin),
                              .lifetime = std::max(Draw(lifetime), 1e-3f)});
    }
}

void ParticleSystem::OnWillRender(const Camera& camera) {
    if (_particles.empty()) return _mesh.reset();
    const Vector3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();

    std::vector<Vector3> positions;
    std::vector<Color32> tints;
    std::vector<Vector2> uvs;
    Mesh::Indices indices;
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime, angle = particle.angle * DegToRad;
        const float side = particle.size * particle.scale * sizeOverLife.Evaluate(life);
        const Vector3 x = (right * std::cos(angle) + up * std::sin(angle)) * side;
        const Vector3 y = (up * std::cos(angle) - right * std::sin(angle)) * side;
        // Has to come before the corners are added, while the size of `uvs` is still this
        // particle's first index: 4 for the second one, which gives 4, 5, 6, 4, 6, 7.
        for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint32_t(uvs.size()) + corner);
        for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            positions.push_back(particle.position + x * (uv.x - 0.5f) + y * (uv.y - 0.5f));
            tints.push_back(Color32::From(particle.color.WithAlpha(particle.color.a * alphaOverLife.Evaluate(life))));
            uvs.push_back(uv);
        }
    }
    if (!_mesh) _mesh = std::make_shared<Mesh>("Particles");
    _mesh->SetPositions(std::move(positions));
    _mesh->SetColors(std::move(tints));
    _mesh->SetUvs(0, std::move(uvs));
    _mesh->SetTriangles(std::move(indices));
    UpdateMaterial();
}

void ParticleSystem::UpdateMaterial() {
    if (!SharedMaterial()) SetSharedMaterial(Material::Create("Effects/Particles"));
    // A material of another type is left as it was given.
    if (SharedMaterial()->Tag("Type") != "Particles") return;

    Material& material = *OwnMaterial();
    material.SetMainTexture(texture);
    material.SetFloat("_Look", float(look));
    const bool masked = mask && mask->IsActiveAndEnabled();
    material.SetKeyword("MASKED", masked);
    if (!masked) return;

    const Sprite* sprite = mask->sprite.get();
    const Rect area = sprite ? AreaOf(*sprite) : Rect{-0.5f, -0.5f, 1, 1}, uv = sprite ? sprite->UvRect() : Rect{};
    // The inverse takes a world position to 0..1 across the mask's area; on the unit square, the
    // mask's origin comes out at 0.5.
    material.SetMatrix("_WorldToMask",
                       Inverse(mask->GetTransform().LocalToWorld() * Trs({area.Min(), 0}, {}, {area.Size(), 1})));
    material.SetVector("_MaskUv", {uv.Min(), uv.Size()});
    material.SetTexture("_MaskTex", sprite ? sprite->texture : nullptr);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ActiveSet<ParticleSystem>::Add(this);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    ActiveSet<ParticleSystem>::Remove(this);
    _particles.clear();
    _mesh.reset();
    _playing = _emitting = false;
}

}  // namespace Kiro
