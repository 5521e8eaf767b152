#include "avatar/figure/animated_cloth.h"

#include <algorithm>

#include "avatar/figure/rig_components.h"
#include "avatar/types.h"
#include "frame/logger.h"

namespace PLIX::ZadaviVIZ {

void AnimatedCloth::OnWake() {
    ConvertCape();
    _clothMesh = Owner().GetComponent<MeshFilter>();
    _cloneMeshes = GetTransform().Parent()->Parent()->Owner().GetComponentsInChildren<MeshFilter>();

    // The meshes are changed from here on, so they must be this cape's own.
    for (const auto& filter : _cloneMeshes) filter->sharedMesh = std::make_shared<Mesh>(*filter->sharedMesh);
    _skinner->sharedMesh = _clothMesh->sharedMesh;
    std::erase(_cloneMeshes, _clothMesh);
    if (std::exchange(_processChildren, true)) return;

    // The cloth itself becomes the lining, and faces the other way from its clones.
    Mesh& cloth = *_clothMesh->sharedMesh;
    Mesh::Indices triangles = cloth.Triangles();
    for (const auto& clone : _cloneMeshes) {
        if (clone->sharedMesh->VertexCount() > cloth.VertexCount()) continue;
        clone->sharedMesh->SetPositions(cloth.Positions());
        clone->sharedMesh->SetTriangles(triangles);
    }
    std::ranges::reverse(triangles);
    cloth.SetTriangles(std::move(triangles));
    cloth.RecalculateNormals();
}

void AnimatedCloth::ConvertCape() {
    UpgradeToSkinned(Owner());
    _skinner = Owner().GetComponent<SkinnedMeshRenderer>();
    _cloth = Owner().GetOrAddComponent<Cloth>();
}

void AnimatedCloth::Skin() {
    const Mesh& mesh = *_clothMesh->sharedMesh;
    const float freezeHeight = mesh.GetBounds().Min().y + mesh.GetBounds().Size().y * FREEZE_HEIGHT_PERCENTAGE;
    _cloth->maxDistances.clear();
    _cloth->backstops.clear();
    for (const Vector3& vertex : mesh.Positions()) {
        _cloth->maxDistances.push_back(vertex.y < freezeHeight ? ALLOWED_CLOTH_MOVEMENT : 0);
        // A cape is modelled clear of the shoulders and the back, so only its lower half may swing towards the body.
        _cloth->backstops.push_back(InverseLerp(mesh.GetBounds().center.y, mesh.GetBounds().Min().y, vertex.y) * 0.2f);
    }
}

void AnimatedCloth::ReverseScaleChildren(float) { OnPhysicsStep(); }

void AnimatedCloth::OnPhysicsStep() {
    if (!_cloth || !_cloth->IsEnabled()) return;
    const Mesh& cloth = *_clothMesh->sharedMesh;
    const Deformation* simulated = _skinner->CurrentGeometry().deformation;
    std::vector<Vector3> outwards = simulated ? simulated->normals : cloth.Normals();
    for (Vector3& normal : outwards) normal = -normal;

    for (const auto& clone : _cloneMeshes) {
        if (!clone) continue;
        Mesh& mesh = *clone->sharedMesh;
        if (mesh.VertexCount() > cloth.VertexCount()) {
            PLIXLogger::LogWarning(ZadaviVIZLogCategories::ANIMATION, "Incompatible meshes: {0}({1}) and {2}({3})",
                                   clone->Name(), mesh.VertexCount(), _clothMesh->Name(), cloth.VertexCount());
            continue;
        }
        mesh.SetPositions(simulated ? simulated->positions : cloth.Positions());
        mesh.SetNormals(outwards);
    }
    DoWind();
}

void AnimatedCloth::DoWind() {
    // The wind blows along the world's -z, whichever way the figure has been turned; the cloth takes it in its own
    // axes.
    _cloth->externalAcceleration = GetTransform().InverseTransformDirection(-Axis::Forward) * windPower;
}

}  // namespace PLIX::ZadaviVIZ
