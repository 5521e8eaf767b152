#pragma once

#include <optional>
#include <span>

#include "engine/graphics/renderer.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

/// World boxes around renderers and objects. Where there is nothing to measure, a plain Bounds is the zero box.
namespace PLIX::BoundsUtils {

enum class BoundType { MeshBounds, Vertex };

/// Starts the box, or grows it.
void Include(std::optional<Bounds>& box, const Bounds& more);

/// Around the boxes of the renderers on active objects.
std::optional<Bounds> CalculateBounds(std::span<const Ref<Renderer>> renderers, bool includeSkin);
/// Tight around the vertices of the renderers whose own object is switched on.
Bounds CalculateVerticesBounds(std::span<const Ref<Renderer>> renderers);
/// In the object's space: those of its mesh filter, else those of its skinned renderer as now posed.
std::vector<Vector3> LocalVertices(const SceneObject& object);

/// The product of the local scales up to the root; one for no transform.
Vector3 GetHierarchyScale(Ref<Transform> transform);

}  // namespace PLIX::BoundsUtils

namespace PLIX::Utils {

/// Around every renderer of kind T in the subtree, active or not.
template <std::derived_from<Renderer> T>
Bounds GetAABounds(const SceneObject& object) {
    std::optional<Bounds> box;
    for (const auto& renderer : object.GetComponentsInChildren<T>(Search::IncludeInactive)) {
        BoundsUtils::Include(box, renderer->WorldBounds());
    }
    return box.value_or(Bounds{});
}

/// Around the mesh renderers of all the objects that exist.
Bounds GetCombinedBounds(std::span<const Ref<SceneObject>> objects);
/// Around the mesh renderers. `offset` leads from the centre of the box to the object's origin, both unrotated.
Bounds GetObjectBoundsWithOffset(SceneObject& object, Vector3& offset);
/// From all minima to all maxima, with z changing fastest.
std::array<Vector3, 8> GetBoundsCorners(const Bounds& box);

inline Vector3 GlobalScale(Transform& transform) { return BoundsUtils::GetHierarchyScale(transform); }

}  // namespace PLIX::Utils
