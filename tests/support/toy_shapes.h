/*
 * Makes simple scenes for rendering tests: a rounded box computed as a mesh, a material derived
 * from a loaded one, and an object that shows the two. A test usually passes the results of the
 * first two to the last, which returns the renderer.
 */
#pragma once

#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/io/resources.h"
#include "engine/scene/scene_object.h"

// Shapes and materials for pictures that should not depend on the baked content.
namespace Testing {

inline constexpr const char* ShaderFamilies[] = {"ShinyPlastic", "MattePlastic", "ShinySteel",
                                                 "BrushedSteel", "MatteSteel",   "Glitter",
                                                 "Opalescence",  "InkMetal",     "WarmMetal"};

/// A sphere that is cut along its three middle planes and pulled apart.
inline std::shared_ptr<Kiro::Mesh> RoundedBox(Kiro::Vector3 size, float radius, int quarterSteps = 5) {
    using namespace Kiro;
    // Each quarter turn has its own run of vertices, both ends included. With 5 steps a run is 6,
    // which gives 24 columns and 12 rows. `quarterSteps` must be at least 1, as the angle is
    // divided by it.
    const int run = quarterSteps + 1, columns = 4 * run, rows = 2 * run;
    // The end of one quarter and the start of the next share an angle: with 5 steps, indices 5 and
    // 6 both give 90 degrees. These doubled rows and columns are the cuts, and the quads between
    // them become the flat sides.
    const auto angleOf = [&](int index) {
        return Pi / 2 * (float(index / run) + float(index % run) / float(quarterSteps));
    };
    std::vector<Vector3> positions, normals;
    Mesh::Indices indices;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float ring = std::sin(angleOf(row)), around = angleOf(column);
            const Vector3 normal(-ring * std::sin(around), -std::cos(angleOf(row)), ring * std::cos(around));
            const int quarter = column / run;
            // The signs match the normal's in each quarter, so a vertex moves outwards with its
            // eighth of the sphere. For a size of 2 and a radius of 0.25 the centre moves by 0.75,
            // and the side lies at 1. The radius should not exceed half the shortest side.
            const Vector3 corner(quarter < 2 ? -1 : 1, row < run ? -1 : 1, quarter % 3 == 0 ? 1 : -1);
            positions.push_back(corner * (size * 0.5f - radius) + normal * radius);
            normals.push_back(normal);
            if (row + 1 == rows) continue;
            // The last column wraps to the first one of the same row, which closes the ring.
            const auto here = std::uint32_t(row * columns + column), next = here - column + (column + 1) % columns;
            indices.insert(indices.end(), {here, here + columns, next + columns, here, next + columns, next});
        }
    }
    // In the first and last rows the ring has shrunk to nothing, so each quarter's vertices meet
    // in one point. One vertex from each is enough to close the bottom and the top, which are
    // wound opposite ways to face outwards.
    const auto quarter = std::uint32_t(run), top = std::uint32_t((rows - 1) * columns);
    indices.insert(indices.end(), {0, quarter, 2 * quarter, 0, 2 * quarter, 3 * quarter});
    indices.insert(indices.end(), {top, top + 2 * quarter, top + quarter, top, top + 3 * quarter, top + 2 * quarter});

    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

/// A material of a shader family, set up to blend when the colour is clear.
inline std::shared_ptr<Kiro::Material> Plastic(const Kiro::Color& color, const std::string& family = "ShinyPlastic") {
    using namespace Kiro;
    // A copy, so that the changes below do not reach the loaded material that others share.
    auto material = std::make_shared<Material>(*Resources::Load<Material>("PhysicalMaterials/" + family));
    material->SetMainColor(color);
    if (color.a < 1) {
        material->SetFloat("_SrcBlend", float(BlendFactor::SrcAlpha));
        material->SetFloat("_DstBlend", float(BlendFactor::OneMinusSrcAlpha));
        // Leaves the target's alpha as it was while the colours blend.
        material->SetFloat("_ColorMask", MaskAll - MaskAlpha);
        material->SetFloat("_ZWrite", 0);
        material->SetFloat("_CullMode", float(CullMode::Off));
        material->EnableKeyword("_ALPHABLEND_ON");
        material->SetRenderQueue(RenderQueue::Transparent);
    }
    return material;
}

inline Kiro::Ref<Kiro::Renderer> Place(std::shared_ptr<Kiro::Mesh> mesh, std::shared_ptr<Kiro::Material> material,
                                       Kiro::Vector3 position, Kiro::Vector3 turn = {}, int layer = 0) {
    using namespace Kiro;
    const auto object = SceneObject::Create("Shape");
    object->layer = layer;
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(turn);
    object->AddComponent<MeshFilter>(std::move(mesh));
    const auto renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

}  // namespace Testing
