#pragma once

#include "engine/graphics/mesh.h"
#include "frame/namespaces.h"

/// Refines a mesh in place, so that it has enough vertices to bend. Triangles that share an edge share its new
/// vertices. The result has one sub-mesh and no bone weights.
namespace PLIX::AvatarBuilding::Subdivider {

/// Splits each edge into at least `level` segments; below 2 nothing happens.
void Subdivide(Mesh& mesh, int level);
void Subdivide4(Mesh& mesh);
void Subdivide9(Mesh& mesh);

}  // namespace PLIX::AvatarBuilding::Subdivider
