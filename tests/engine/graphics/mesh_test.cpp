/*
 * Tests combining meshes, skinning by bones and the ownership of a renderer's material. Expected
 * positions come from simple shapes and moves, so they can be worked out by hand.
 */
#include "engine/graphics/primitives.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Kiro;
using Meshes = EngineTest;

TEST_F(Meshes, FacesAgreeWithNormalsAlsoAfterAMirroredCombine) {
    const auto cube = Primitives::Cube(), sphere = Primitives::Sphere(8);
    // The scale of -2 mirrors the cube, which reverses its winding unless Combine corrects it. Its
    // half width becomes 1, so its right side lies at 5 + 1 = 6.
    const Mesh::Placed sources[] = {{cube.get(), Trs({5, 0, 0}, {}, {-2, 1, 1})}, {sphere.get(), Matrix4()}};
    const auto both = Mesh::Combine(sources);

    ASSERT_EQ(both->VertexCount(), cube->VertexCount() + sphere->VertexCount());
    EXPECT_NEAR(both->GetBounds().Max().x, 6, 1e-5);
    const auto fromFaces = SmoothNormals(both->Positions(), both->Triangles());
    for (int i = 0; i < both->VertexCount(); ++i) {
        // The cube comes first in the combined mesh, so the index test skips poles of the sphere
        // only and still checks the cube's top and bottom.
        if (std::abs(both->Normals()[i].y) > 0.99f && i >= cube->VertexCount()) continue;  // The poles' empty faces.
        EXPECT_GT(glm::dot(fromFaces[i], both->Normals()[i]), 0.7f) << i;
    }
}

TEST_F(Meshes, ASkinFollowsItsBonesUntilASimulationTakesOver) {
    const auto mesh = Primitives::Quad();
    mesh->bindPoses.resize(2);
    // With the second bone moved to z = 4, vertex 1 follows it fully and vertex 2 lands at 0.5 * 0
    // + 0.5 * 4 = 2. Vertex 3 names bone 99 of two and must stay in place.
    mesh->SetBoneWeights({{{0}, {1}}, {{1}, {1}}, {{0, 1}, {0.5f, 0.5f}}, {{99}, {1}}});
    const auto object = SceneObject::Create("Skin"), bone = SceneObject::Create("Bone");
    object->AddComponent<MeshFilter>(mesh);
    const auto material = std::make_shared<Material>(nullptr);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    // Adding the skin removes the MeshRenderer and takes over its material, so the material has to
    // be set beforehand.
    const auto skin = object->AddComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(object->GetComponent<MeshRenderer>());
    EXPECT_EQ(skin->SharedMaterial(), material);
    skin->bones = {object->GetTransform(), bone->GetTransform()};
    EXPECT_EQ(skin->SkinnedPositions(), mesh->Positions());

    bone->GetTransform().SetPosition({0, 0, 4});
    Mesh baked;
    skin->BakeMesh(baked);
    EXPECT_THAT(baked.Positions(), testing::ElementsAre(Vector3(-0.5f, -0.5f, 0), Vector3(-0.5f, 0.5f, 4),
                                                        Vector3(0.5f, 0.5f, 2), Vector3(0.5f, -0.5f, 0)));
    EXPECT_FLOAT_EQ(skin->WorldBounds().Max().z, 4);

    skin->SetSimulatedPositions(std::vector(4, Vector3(7)));
    EXPECT_EQ(skin->WorldBounds().center, Vector3(7));
}

TEST_F(Meshes, ARendererCopiesItsMaterialOnceAndACloneCopiesItAgain) {
    const auto shared = std::make_shared<Material>(nullptr);
    shared->name = "Red";
    const auto renderer = Spawn<MeshRenderer>();
    renderer->SetSharedMaterial(shared);

    const auto own = renderer->OwnMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Red (Instance)");
    EXPECT_EQ(renderer->OwnMaterial(), own);
    // The renderer already has its own copy here, so a clone that merely kept the pointer would
    // fail.
    EXPECT_NE(Instantiate(renderer->Owner())->GetComponent<Renderer>()->OwnMaterial(), own);
}

}  // namespace
}  // namespace Testing
