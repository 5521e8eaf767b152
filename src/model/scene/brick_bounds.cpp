// How much room scene bricks take.

#include "model/scene/scene_brick.h"

namespace PLIX::ZoruvARO {

// Leaves the result in _brickBounds and tells whether there was anything to measure. When there
// was not, the stored box is a default one, which only the return value can tell from a real box.
bool SceneBrick::CalculateBounds(bool includeSkin) {
    const std::optional<Bounds> bounds = BoundsUtils::CalculateBounds(Renderers, includeSkin);
    _brickBounds = bounds.value_or(Bounds{});
    return bounds.has_value();
}

void SceneBrick::CalculateVerticesBounds() { _brickBounds = BoundsUtils::CalculateVerticesBounds(Renderers); }

// Shifts the stored box along with the brick instead of measuring again. The offset has to be
// taken before SetPosition, since afterwards it would be zero: going from x = 2 to x = 5 moves the
// centre by 3.
void SceneBrick::TranslateTo(const Vector3& position) {
    _brickBounds.center += position - GetTransform().Position();
    GetTransform().SetPosition(position);
}

// Converts each vertex before adding it to the box, so the box lies along the axes of the target
// or the viewport and not those of the world. Inactive renderers, and those without a MeshVertices
// component, add nothing.
Bounds SceneBrick::GetBounds(std::span<const Ref<SceneBrick>> bricks, Ref<Transform> target, Ref<Camera> camera) {
    std::optional<Bounds> box;
    for (const Ref<SceneBrick>& brick : bricks) {
        for (const Ref<Renderer>& renderer : brick->Renderers) {
            if (!renderer || !renderer->Owner().IsActive()) continue;
            for (const Vector3& vertex : GetVertices(*renderer)) {
                BoundsUtils::Include(box,
                                     {.center = TransformVertex(renderer->GetTransform(), target, camera, vertex)});
            }
        }
    }
    return box.value_or(Bounds{});
}

// A target takes precedence over a camera. With neither, the point stays in world space.
Vector3 SceneBrick::TransformVertex(const Transform& renderer, Ref<Transform> target, Ref<Camera> camera,
                                    const Vector3& vertex) {
    const Vector3 world = renderer.TransformPoint(vertex);
    if (target) return target->InverseTransformPoint(world);
    return camera ? camera->WorldToViewportPoint(world) : world;
}

// The span points into the component's own vector, so it must not outlive the component or a new
// Init.
std::span<const Vector3> SceneBrick::GetVertices(const Renderer& renderer) {
    if (const auto stored = renderer.Owner().GetComponent<MeshVertices>()) return stored->vertices;
    return {};
}

}  // namespace PLIX::ZoruvARO

namespace PLIX {

// Has a side effect: every brick's stored box is measured anew.
Bounds BoundsUtils::GetBounds(std::span<const Ref<ZoruvARO::SceneBrick>> bricks, BoundType type) {
    std::optional<Bounds> box;
    for (const auto& brick : bricks) {
        if (type == BoundType::Vertex) {
            brick->CalculateVerticesBounds();
        } else {
            brick->CalculateBounds(true);
        }
        Include(box, brick->GetBrickBounds());
    }
    return box.value_or(Bounds{});
}

}  // namespace PLIX
