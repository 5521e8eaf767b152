#pragma once

#include <memory>

#include "engine/graphics/mesh.h"

/// Plain shapes, one unit across and centred on the origin, with normals and uvs. Each call makes a new mesh.
namespace Kiro::Primitives {

/// In the xy plane, seen from -z.
std::shared_ptr<Mesh> Quad();
std::shared_ptr<Mesh> Cube();
/// About the y axis, with `segments` squared triangles.
std::shared_ptr<Mesh> Sphere(int segments = 32);

}  // namespace Kiro::Primitives
