/*
 * Simulates cloth as particles joined by links, in the object's own space, around the pose that
 * skinning gives. Simulate weaves the particles when it has none that fit, takes anchors and
 * limits from the skinned mesh, lets the cloth lag behind the object's motion, and runs a few
 * short substeps. A substep moves the particles freely, corrects their positions for links, limits
 * and obstacles, and reads new velocities off the result. The finished positions go to the
 * renderer, one for each vertex.
 */
#include "engine/physics/cloth.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro {

namespace {
constexpr int Substeps = 3;
constexpr Vector3 Gravity{0, -9.81f, 0};
/// The object moving further than this in one step, in its own units, has been put somewhere else, not carried there.
constexpr float LongestStride = 1;
}  // namespace

std::optional<ClothSettings> ClothSettings::FromExtras(std::string_view json) {
    // Malformed text gives a value that contains nothing instead of an exception, so it ends like
    // extras without cloth.
    const auto extras = nlohmann::json::parse(json, nullptr, false);
    if (!extras.contains("cloth") || !extras["cloth"].is_object()) return std::nullopt;
    const auto& cloth = extras["cloth"];

    ClothSettings settings;
    const auto read = [&](const char* key, float& share) {
        // A key that is absent or not a number leaves the default in place; a number is clamped,
        // so 1.5 becomes 1.
        if (cloth.contains(key) && cloth[key].is_number())
            share = float(std::clamp(cloth[key].get<double>(), 0.0, 1.0));
    };
    read("stretchingStiffness", settings.stretchingStiffness);
    read("bendingStiffness", settings.bendingStiffness);
    read("damping", settings.damping);
    read("friction", settings.friction);
    read("worldVelocityScale", settings.worldVelocityScale);
    read("worldAccelerationScale", settings.worldAccelerationScale);
    settings.useGravity = !cloth.contains("useGravity") || cloth["useGravity"] != false;
    return settings;
}

Cloth::Cloth(const Cloth& original)
    : Component(original),
      ClothSettings(original),
      capsuleColliders(original.capsuleColliders),
      sphereColliders(original.sphereColliders),
      maxDistances(original.maxDistances),
      backstops(original.backstops) {}

void Cloth::OnEnable() { ActiveSet<Cloth>::Add(this); }

void Cloth::OnDisable() {
    ActiveSet<Cloth>::Remove(this);
    // An empty map no longer matches the vertex count, so the next Simulate weaves the cloth
    // afresh from the pose of that moment.
    _particleOfVertex.clear();
    if (const auto renderer = Owner().GetComponent<SkinnedMeshRenderer>()) renderer->ClearSimulatedPositions();
}

void Cloth::Weave(const Mesh& mesh, const std::vector<Vector3>& positions) {
    _particles.clear();
    _particleOfVertex.clear();
    _links.clear();
    // Starting from the present placement keeps the first FollowObject from seeing a move.
    _lastLocalToWorld = GetTransform().LocalToWorld();
    _lastDrift = {};

    // Vertices that share a place, as along a texture seam, are one particle.
    std::map<std::array<float, 3>, std::uint32_t> particleAt;
    for (const Vector3& position : positions) {
        const auto [entry, isNew] = particleAt.try_emplace({position.x, position.y, position.z}, _particles.size());
        if (isNew) _particles.push_back({.position = position});
        _particleOfVertex.push_back(entry->second);
    }

    // Each edge resists stretching. The far corners of the two triangles beside it resist bending.
    const auto link = [&](std::uint32_t a, std::uint32_t b, bool bends) {
        _links.push_back({a, b, glm::distance(_particles[a].position, _particles[b].position), bends});
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> cornerFacing;
    const Mesh::Indices& triangles = mesh.Triangles();
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        for (std::size_t side = 0; side < 3; ++side) {
            const auto corner = [&](std::size_t i) { return _particleOfVertex[triangles[first + (side + i) % 3]]; };
            const std::uint32_t a = corner(0), b = corner(1);
            // The smaller index comes first in the key because neighbouring triangles may walk
            // their edge in opposite directions. For triangles 0 1 2 and 2 1 3, edge 1-2 is linked
            // once, with corner 0 noted; the second triangle finds it and links 0 with 3 against
            // bending.
            const auto [edge, isNew] = cornerFacing.try_emplace({std::min(a, b), std::max(a, b)}, corner(2));
            isNew ? link(a, b, false) : link(edge->second, corner(2), true);
        }
    }
    // Bending links move to the front, so that the stretching links, solved later in each substep,
    // correct what bending has pulled out of length.
    std::ranges::stable_partition(_links, &Link::bends);
}

void Cloth::FollowObject(float seconds) {
    const Transform& transform = GetTransform();
    // Maps a point of the object's space at the last step to where that place in the world lies in
    // the object's space now. If the object moves 0.1 along x, unturned and unscaled, the drift is
    // -0.1.
    const Matrix4 leftBehind = transform.WorldToLocal() * std::exchange(_lastLocalToWorld, transform.LocalToWorld());
    const Vector3 drift = leftBehind[3];
    // Written as a negation so that a length that is not a number also counts as a jump. The cloth
    // then keeps its local positions and goes along with the object.
    if (!(glm::length(drift) < LongestStride)) {
        _lastDrift = {};
        return;
    }
    // Drift over `seconds` is a velocity, so a change in drift is a change in velocity: from 0 to
    // -0.1 within 0.02 s adds -5 at full scale. Steady motion adds nothing. `seconds` must not be
    // zero.
    const Vector3 jolt = (drift - std::exchange(_lastDrift, drift)) * (worldAccelerationScale / seconds);
    for (Particle& particle : _particles) {
        // A scale of 0 carries the cloth along with the object; 1 leaves it at its place in the
        // world.
        particle.position = Lerp(particle.position, MultiplyPoint(leftBehind, particle.position), worldVelocityScale);
        particle.velocity += jolt;
    }
}

std::vector<Cloth::Obstacle> Cloth::Obstacles() const {
    const Matrix4 toLocal = GetTransform().WorldToLocal();
    // The length of one world unit in the object's space, exact for a uniform scale: at scale 2 it
    // is 0.5, and a radius of 0.3 becomes 0.15.
    const float perWorldUnit = glm::length(Vector3(toLocal[0]));
    std::vector<Obstacle> obstacles;
    const auto add = [&](const Vector3& from, const Vector3& to, float fromRadius, float toRadius) {
        obstacles.push_back({MultiplyPoint(toLocal, from), MultiplyPoint(toLocal, to), fromRadius * perWorldUnit,
                             toRadius * perWorldUnit});
    };
    for (const auto& capsule : capsuleColliders) {
        if (!capsule) continue;
        const ConvexVolume volume = capsule->WorldVolume();
        const Vector3 half = volume.pose.rotation * volume.halfExtents;
        add(volume.pose.position - half, volume.pose.position + half, volume.radius, volume.radius);
    }
    for (const auto& [first, second] : sphereColliders) {
        if (!first) continue;
        // A sphere without a partner becomes a segment of no length, for which Substep divides by
        // a tiny floor instead of zero.
        const ConvexVolume a = first->WorldVolume(), b = second ? second->WorldVolume() : a;
        add(a.pose.position, b.pose.position, a.radius, b.radius);
    }
    return obstacles;
}

void Cloth::Substep(float seconds, const Vector3& acceleration, const std::vector<Obstacle>& obstacles) {
    // The exponential makes the loss independent of how time is cut into steps. A damping of 0.5
    // leaves exp(-6), about 0.25 %, of the speed after one second.
    const float kept = std::exp(-12 * damping * seconds);
    for (Particle& particle : _particles) {
        particle.start = particle.position;
        particle.velocity = (particle.velocity + acceleration * seconds) * kept;
        particle.position = particle.reach > 0 ? particle.position + particle.velocity * seconds : particle.anchor;
    }

    for (const Link& link : _links) {
        Particle &a = _particles[link.a], &b = _particles[link.b];
        const float aMoves = a.reach > 0, bMoves = b.reach > 0;
        const Vector3 span = b.position - a.position;
        const float length = glm::length(span);
        if (aMoves + bMoves == 0 || length < 1e-6f) continue;
        const float stiffness = link.bends ? bendingStiffness : stretchingStiffness;
        // Shares the error among the ends that can move. With rest length 1, span 1.5 and
        // stiffness 1, two free ends move 0.25 each; beside a pinned end, the free one moves 0.5.
        // Too short a span gives a negative factor, which pushes the ends apart.
        const Vector3 pull = span * (stiffness * (1 - link.length / length) / (aMoves + bMoves));
        a.position += pull * aMoves;
        b.position -= pull * bMoves;
    }

    for (Particle& particle : _particles) {
        if (particle.reach <= 0) continue;
        const Vector3 away = particle.position - particle.anchor;
        if (const float distance = glm::length(away); distance > particle.reach) {
            particle.position = particle.anchor + away * (particle.reach / distance);
        }
        const float beyond = glm::dot(particle.position - particle.anchor, particle.normal) - particle.backstop;
        if (beyond > 0) particle.position -= particle.normal * beyond;
        // Obstacles have the last word: cloth inside the body looks worse than cloth that strays a little.
        bool touches = false;
        for (const Obstacle& obstacle : obstacles) {
            const Vector3 axis = obstacle.to - obstacle.from;
            const float along =
                Clamp01(glm::dot(particle.position - obstacle.from, axis) / std::max(glm::dot(axis, axis), 1e-9f));
            const Vector3 core = obstacle.from + axis * along, out = particle.position - core;
            const float radius = LerpUnclamped(obstacle.fromRadius, obstacle.toRadius, along);
            if (glm::dot(out, out) >= radius * radius) continue;
            particle.position = core + Normalized(out) * radius;
            touches = true;
        }
        // Velocity is read off the distance covered, so the corrections above also change the
        // speed. Friction reduces the whole velocity, not just the part along the surface.
        particle.velocity = (particle.position - particle.start) * ((touches ? 1 - friction : 1) / seconds);
    }
}

void Cloth::Simulate(float seconds) {
    const auto renderer = Owner().GetComponent<SkinnedMeshRenderer>();
    if (!renderer || !renderer->sharedMesh || !renderer->sharedMesh->IsDrawable()) return;
    const std::vector<Vector3>& skinned = renderer->SkinnedPositions();
    if (maxDistances.size() != skinned.size()) return;
    if (_particleOfVertex.size() != skinned.size()) Weave(*renderer->sharedMesh, skinned);

    const std::vector<Vector3>& normals = renderer->sharedMesh->Normals();
    const bool hasBackstops = backstops.size() == skinned.size() && normals.size() == skinned.size();
    for (std::size_t vertex = 0; vertex < skinned.size(); ++vertex) {
        // Vertices that share a particle write to it in turn, so the last one's limits count.
        Particle& particle = _particles[_particleOfVertex[vertex]];
        particle.anchor = skinned[vertex];
        particle.reach = maxDistances[vertex];
        particle.normal = hasBackstops ? normals[vertex] : Vector3();
        particle.backstop = hasBackstops ? backstops[vertex] : Unlimited;
    }
    FollowObject(seconds);
    const Vector3 gravity = useGravity ? GetTransform().InverseTransformDirection(Gravity) : Vector3();
    const std::vector<Obstacle> obstacles = Obstacles();
    for (int i = 0; i < Substeps; ++i) Substep(seconds / Substeps, gravity + externalAcceleration, obstacles);

    std::vector<Vector3> positions;
    positions.reserve(skinned.size());
    // Vertices along a seam receive the same position, which keeps the seam closed.
    for (const std::uint32_t particle : _particleOfVertex) positions.push_back(_particles[particle].position);
    renderer->SetSimulatedPositions(std::move(positions));
}

}  // namespace Kiro
