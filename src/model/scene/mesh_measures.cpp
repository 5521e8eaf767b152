/*
 * Measures a mesh once, when Init is called, and keeps the results on the component, so later
 * changes to the mesh do not show until Init runs again.
 */
#include "model/scene/mesh_measures.h"

#include "frame/scene/bounds.h"

namespace PLIX::ZoruvARO {

void StickerDieCut::Init() {
    meshFilter = Owner().GetComponent<MeshFilter>();
    meshRenderer = Owner().GetComponent<MeshRenderer>();
    // The object must already have a mesh filter with a mesh.
    const Mesh& mesh = *meshFilter->sharedMesh;

    const Vector3 extent = BoundsOf(mesh.Positions()).Size();
    size = {extent.x, extent.z};

    std::vector<Vector3> uvs;
    // The added zero lets the three-dimensional BoundsOf measure flat coordinates.
    for (const Vector2& uv : mesh.Uvs()) uvs.emplace_back(uv, 0);
    const Bounds used = BoundsOf(uvs);
    uvRect = Rect::FromMinMax(used.Min(), used.Max());
}

void MeshVertices::Init() { vertices = BoundsUtils::LocalVertices(Owner()); }

}  // namespace PLIX::ZoruvARO
