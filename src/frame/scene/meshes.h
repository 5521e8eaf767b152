#pragma once

#include <span>

#include "engine/graphics/renderer.h"
#include "frame/namespaces.h"

namespace PLIX::Utils {

/// The texture-coordinate channel whose x is a vertex's curvature, one over its radius.
inline constexpr int CurvatureChannel = 3;

/// Shrinks the shared meshes below the object, in place, so that the box around them loses `amount` on each axis.
void ScaleDownTransform(SceneObject& object, float amount);

/// Of the circle through two surface points with these unit normals; twice `maxRadius` where the normals are parallel.
float GetRadius(const Vector3& pA, const Vector3& nA, const Vector3& pB, const Vector3& nB, float maxRadius);
/// Writes the curvature channel: each vertex takes the tightest bend of its edges.
void ProcessMesh(Mesh& mesh, float maxRadius);
/// The same for the mesh filter beside the renderer, unless its mesh has the channel already.
void ProcessMesh(const Renderer& renderer, float maxRadius);

/// Vertices that count as one element.
struct ElementData {
    float minRadius = 0;
    std::vector<int> verts;
};

/// `elements` holds each vertex's group. Joins that of vertex j, or j alone if it has none, into that of vertex i.
void MergeElements(std::span<std::shared_ptr<ElementData>> elements, int i, int j);
/// Each group once, in the order of its first vertex. Empties the slots.
std::vector<std::shared_ptr<ElementData>> MakeUniqueElements(std::span<std::shared_ptr<ElementData>> elements);

}  // namespace PLIX::Utils

namespace PLIX::SceneObjectExtensions {

/// Writes the curvature channel of every active mesh that lacks it.
void AddCurvatureRadius(const SceneObject& object, float maxRadius);

}  // namespace PLIX::SceneObjectExtensions
