/*
 * Builds small object trees from primitive shapes and checks the helpers that walk, copy, shrink,
 * measure and frame them. Shapes hang under a common root, and tests change that root's transform
 * or active state to see what reaches the children. Expected sizes follow from unit primitives: a
 * cube with side 1 and a ball with radius 0.5. The camera tests turn a box into a screen rectangle
 * or a viewing distance and then measure the outcome again.
 */
#include "engine/graphics/primitives.h"
#include "frame/scene/bounds.h"
#include "frame/scene/hierarchy.h"
#include "frame/scene/maths.h"
#include "frame/scene/meshes.h"
#include "frame/scene/screen_fitting.h"
#include "frame/scene/transform_helper.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace PLIX {
namespace {

using ::testing::ElementsAre;
using Testing::IsNear;

class SceneUtilities : public Testing::EngineTest {
protected:
    // Returns the renderer, from which tests reach the object through Owner(). Passing in another
    // shape's mesh makes both share it, which the shrinking test relies on.
    static Ref<Renderer> AddShape(std::string name, Ref<SceneObject> parent, Vector3 position = {},
                                  std::shared_ptr<Mesh> mesh = Primitives::Cube()) {
        const auto object = SceneObject::Create(std::move(name), parent->GetTransform());
        object->GetTransform().SetLocalPosition(position);
        object->AddComponent<MeshFilter>(std::move(mesh));
        return object->AddComponent<MeshRenderer>();
    }

    // As a member of the derived fixture, it is created after the base fixture's constructor has
    // run.
    Ref<SceneObject> root = SceneObject::Create("Root");
};

TEST_F(SceneUtilities, OnlySomeWalksEnterInactiveObjects) {
    // The inactive twin comes first, so a search that entered inactive objects would return it
    // instead of the shown one. "Deep" is active itself but sits below the inactive twin.
    const auto hidden = AddShape("Twin", root);
    const auto deep = AddShape("Deep", hidden->Owner());
    const auto shown = AddShape("Twin", root);
    const auto print = AddShape("DecorationFront", root);
    hidden->Owner().SetActive(false);

    EXPECT_EQ(Utils::GetChildSceneObject(*root, "Twin"), Ref(&shown->Owner()));
    EXPECT_FALSE(Utils::GetChildSceneObject(*root, "Deep"));
    std::vector<Ref<SceneObject>> twins;
    EXPECT_EQ(Utils::GetAllChildren(root->GetTransform(), "Twin", twins).size(), 2u);
    // Siblings come before deeper levels, so "Deep" is last although its parent is first.
    EXPECT_THAT(TransformExtensions::GetAllComponents<Renderer>(root->GetTransform()),
                ElementsAre(hidden, shown, print, deep));

    Utils::SetLayer(*root, 7);
    // The layer reaches inactive objects, but the renderer switch does not; it also passes over
    // "DecorationFront", which is active.
    Utils::RendererState(*root, false);
    EXPECT_EQ(deep->Owner().layer, 7);
    EXPECT_FALSE(shown->IsEnabled());
    EXPECT_TRUE(print->IsEnabled() && deep->IsEnabled());
}

TEST_F(SceneUtilities, CopiesAndStripsComponents) {
    const auto shape = AddShape("Shape", root);
    shape->Owner().AddComponent<TransformHelper>();
    const auto source = Spawn<TransformHelper>();
    source->localEulerAngles = {0, 90, 0};
    // The shape already has this component, so the copy fills the existing one and the count stays
    // at 1. Applying the copied 90 degrees about the vertical axis turns forward to the right.
    Utils::CopyComponent(*source, shape->Owner())->SetLocalEulerAngles();
    EXPECT_EQ(root->GetComponentsInChildren<TransformHelper>().size(), 1u);
    EXPECT_THAT(shape->GetTransform().Forward(), IsNear(Axis::Right));

    // The stripping happens on a copy: the original root must still have its helper at the end.
    const auto bare = Utils::ClearNonEssentialComponents(*root, true);
    Utils::SanitizeName(bare);
    EXPECT_EQ(bare->name, "Root");
    // A bracketed suffix is cut only when it ends the name, and the space before it stays.
    for (const auto& [name, sanitized] :
         {std::pair{"Hat (spare)", "Hat "}, {"Hat(Clone)2", "Hat(Clone)2"}, {"Hat", "Hat"}}) {
        bare->name = name;
        Utils::SanitizeName(bare);
        EXPECT_EQ(bare->name, sanitized);
    }
    EXPECT_TRUE(bare->GetComponentInChildren<MeshRenderer>() && root->GetComponentInChildren<TransformHelper>());
    EXPECT_FALSE(bare->GetComponentInChildren<TransformHelper>());
}

TEST_F(SceneUtilities, ShrinksASharedMeshOnceByAnAbsoluteAmount) {
    root->GetTransform().SetPosition({5, 0, 0});
    root->GetTransform().SetLocalScale({4, 2, 1});
    // The inner call runs first and supplies the mesh, so "Shell" and "Twin" share one.
    AddShape("Twin", root, {}, AddShape("Shell", root)->SharedMesh());
    Utils::ScaleDownTransform(*root, 0.1f);
    const Bounds box = Utils::GetAABounds<Renderer>(*root);
    EXPECT_THAT(box.center, IsNear({5, 0, 0}));
    // The amount is in world units, whatever the scale: 4, 2 and 1 each lose 0.1. Shrinking the
    // shared mesh once per user would give 3.8 for the first side.
    EXPECT_THAT(box.Size(), IsNear({3.9f, 1.9f, 0.9f}));
}

TEST_F(SceneUtilities, CurvatureIsOneOverTheRadiusAndIsWrittenOnce) {
    const auto ball = AddShape("Ball", root, {}, Primitives::Sphere(8));
    const auto flat = AddShape("Flat", root, {}, Primitives::Quad());
    // The ball's radius of 0.5 gives a curvature of 1 / 0.5 = 2. The flat quad has no radius of
    // its own and gets 1 / 100 = 0.01.
    SceneObjectExtensions::AddCurvatureRadius(*root, 100);
    // This second pass with another radius must leave the 0.01 alone, because the channel is
    // already written.
    Utils::ProcessMesh(*flat, 5);
    const auto& curvatures = ball->SharedMesh()->Uvs(Utils::CurvatureChannel);
    EXPECT_NEAR(curvatures.at(curvatures.size() / 2).x, 2, 1e-3f);
    EXPECT_EQ(flat->SharedMesh()->Uvs(Utils::CurvatureChannel), std::vector(4, Vector2(0.01f, 0)));
}

TEST(MeshElements, MergeIntoGroups) {
    using Utils::ElementData;
    std::vector<std::shared_ptr<ElementData>> elements(4);
    // Slot 2 stays null, and the radii are 9, 8 and 6 for slots 0, 1 and 3.
    for (const int i : {0, 1, 3}) elements[i] = std::make_shared<ElementData>(9.0f - float(i), std::vector{i});
    // The empty slot 2 joins 3, giving {3, 2}; merging 0 with 2 then pulls in that whole group as
    // {0, 3, 2}. Its smallest radius is min(9, 6) = 6, and slot 1 remains the second group.
    Utils::MergeElements(elements, 3, 2);
    Utils::MergeElements(elements, 0, 2);
    const auto groups = Utils::MakeUniqueElements(elements);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_THAT(groups[0]->verts, ElementsAre(0, 3, 2));
    EXPECT_EQ(groups[0]->minRadius, 6);
}

TEST_F(SceneUtilities, VertexBoundsAreTighterThanRendererBounds) {
    const std::vector renderers{AddShape("Ball", root, {2, 0, 0}, Primitives::Sphere())};
    renderers[0]->GetTransform().SetEulerAngles({0, 45, 0});
    // Turning the ball's box by 45 degrees widens its half side to 0.5 * 1.414 = 0.707, hence 2 +
    // 0.707. The vertices themselves reach only 2.5.
    EXPECT_NEAR(BoundsUtils::CalculateBounds(renderers, false).value().Max().x, 2.707f, 1e-2f);
    root->SetActive(false);
    // With true, inactive renderers are left out; none remain, so there is no result rather than
    // an empty box.
    EXPECT_FALSE(BoundsUtils::CalculateBounds(renderers, true));
    EXPECT_NEAR(BoundsUtils::CalculateVerticesBounds(renderers).Max().x, 2.5f, 1e-2f);

    EXPECT_EQ(Utils::GetBoundsCorners({{}, Vector3(1)})[4], Vector3(1, -1, -1));
    // Element 0 is the right axis after the rotation; 90 degrees about forward brings it to up.
    EXPECT_THAT(Utils::RotationQuarternion(AngleAxis(90, Axis::Forward))[0], IsNear(Axis::Up));
}

TEST_F(SceneUtilities, FitsAnObjectIntoAScreenRectangle) {
    const auto camera = Spawn<Camera>();
    camera->orthographic = true;
    const auto shape = AddShape("Shape", root, {1, 1, 10});
    BoundsUtils::MatchScreenRect(shape->GetTransform(), *camera, {100, 200, 50, 80}, shape->WorldBounds(), false);
    const Rect shown = BoundsUtils::GetScreenBounds(*camera, shape->WorldBounds());
    // A cube looks square here, so the width of 50 limits the fit. The spare height of 80 - 50 =
    // 30 is split evenly, which moves the bottom from 200 to 215.
    EXPECT_THAT(Vector3(shown.Min(), shown.width), IsNear({100, 215, 50}, 1e-2f));
}

TEST_F(SceneUtilities, FramesABoxFromAnyAngle) {
    const auto camera = Spawn<Camera>();
    const Bounds box = Bounds::FromSize({3, 1, 0}, {1, 2, 3});
    EXPECT_EQ(BoundsExtensions::ToCameraSpaceSize(box, *camera), Vector2(1, 2));

    const float distance = Utils::GetBoundsDistance(box, *camera, 20, 80);
    // Finding the distance must leave the camera where it was.
    EXPECT_EQ(camera->GetTransform().Position(), Vector3());
    camera->GetTransform().SetPosition(Utils::CalculatePosition(20, 80, distance, box.center));
    camera->GetTransform().LookAt(box.center);
    EXPECT_TRUE(Utils::AreBoundsWithinFrustrum(box, *camera, 1));
    EXPECT_FALSE(Utils::AreBoundsWithinFrustrum(box, *camera, 3));
    // From 80 degrees round, the camera looks nearly along the x axis, so the box's depth of 3 now
    // appears as its width.
    EXPECT_EQ(BoundsExtensions::ToCameraSpaceSize(box, *camera), Vector2(3, 2));
}

}  // namespace
}  // namespace PLIX
