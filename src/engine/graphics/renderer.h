#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/component.h"

namespace Kiro {

class Camera;

/// Holds the mesh that the MeshRenderer on its object draws.
class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    explicit MeshFilter(std::shared_ptr<Mesh> mesh = {}) : sharedMesh(std::move(mesh)) {}
};

/// Positions and normals that are drawn in place of a mesh's own.
struct Deformation {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    Bounds bounds;
    mutable Gpu::Mirror positionStream;
    mutable Gpu::Mirror normalStream;
};

/// Something that cameras draw while it is enabled. Sub-mesh i takes material i; further materials draw the last
/// sub-mesh again.
class Renderer : public Component {
public:
    /// What to draw. The pointers hold until the scene next changes.
    struct Geometry {
        const Mesh* mesh = nullptr;
        const Deformation* deformation = nullptr;
        Matrix4 localToWorld;

        Bounds LocalBounds() const { return deformation ? deformation->bounds : mesh ? mesh->GetBounds() : Bounds{}; }
    };

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    /// Among see-through objects, a higher order draws later whatever its distance.
    int sortingOrder = 0;

    /// The first material; null without one.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The first material as this renderer's alone: the first call puts a copy named "... (Instance)" in its place.
    std::shared_ptr<Material> OwnMaterial();
    /// The same for every slot.
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();

    virtual std::shared_ptr<Mesh> SharedMesh() const = 0;
    /// The mesh as it stands now, in the object's space.
    virtual Geometry CurrentGeometry() const;
    Bounds WorldBounds() const;

    /// Called before each camera that has this object's layer asks for the geometry, for meshes that face the viewer.
    virtual void OnWillRender(const Camera&) {}

protected:
    Renderer() = default;
    Renderer(const Renderer& original);

    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeOwn(std::shared_ptr<Material>& slot);

    std::vector<std::weak_ptr<Material>> _ownMaterials;
};

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh() const override;
};

}  // namespace Kiro
