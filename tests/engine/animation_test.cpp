/*
 * Drives an animator and a cloth through simulated time and compares positions with values worked
 * out by hand. The animation tests share three one-second clips that move a single bone along x,
 * so its x tells which state is playing and how far it has got. The cloth test lets a sheet fall
 * over a bar and checks it against its limits.
 */
#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/physics/cloth.h"
#include "support/engine_test.h"

namespace {

using namespace Kiro;

/// Slides the child "bone" along x in one second.
AnimatorController::State Slide(std::string name, float from, float to, std::string tag = {}) {
    const AnimationChannel channel{.path = "bone", .times = {0, 1}, .values = {{from, 0, 0, 0}, {to, 0, 0, 0}}};
    return {.clip = {.name = std::move(name), .length = 1, .channels = {channel}}, .tag = std::move(tag)};
}

struct Animation : Testing::EngineTest {
    Animation() {
        // The first state is the one that plays without being asked for, as the transition test
        // expects.
        controller->states = {Slide("rest", 0, 0), Slide("out", 0, 10), Slide("far", 20, 20, "Idle")};
        animator = Spawn<Animator>(controller);
        // The name has to match the path of the channel in Slide, and the bone has to be a child
        // of the animator's object.
        bone = SceneObject::Create("bone", animator->GetTransform())->GetTransform();
    }
    float After(float seconds) {
        animator->Advance(seconds);
        return bone->LocalPosition().x;
    }

    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    Ref<Animator> animator;
    Ref<Transform> bone;
};

TEST_F(Animation, PlaysFromATimeAtItsSpeedAndHoldsTheEnd) {
    // The clip runs from 0 to 10 in one second, so 0.3 is x = 3 and speed 0 keeps it there. At
    // speed 2, 0.2 s adds 0.4 and gives 7. Another 0.4 s leads to 1.5, where the pose stays at 10
    // though the time goes on counting.
    animator->Play("out", 0.3f);
    animator->speed = 0;
    EXPECT_FLOAT_EQ(After(0.2f), 3);
    animator->speed = 2;
    EXPECT_FLOAT_EQ(After(0.2f), 7);
    EXPECT_FLOAT_EQ(After(0.4f), 10);
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 1.5f);
}

TEST_F(Animation, InterruptedFadeGoesOnFromThePoseItHadReached) {
    animator->CrossFade("far", 1);
    EXPECT_FLOAT_EQ(After(0.5f), 10);
    // The fade from 0 to 20 is half done at 10. The new fade has to start from that 10, so no time
    // gives 10 and half a second gives 5; starting from the full pose of far would jump to 20.
    animator->CrossFade("rest", 1);
    EXPECT_FLOAT_EQ(After(0), 10);
    EXPECT_FLOAT_EQ(After(0.5f), 5);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(After(0.5f), 0);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(Animation, ParametersAndEndsTakeTransitionsAndConstraintsFollow) {
    // The second transition has no parameter and is taken when out ends. The first waits for
    // Shown, even after the clip of rest has run out.
    controller->transitions = {{.from = "rest", .to = "out", .parameter = "Shown"}, {.from = "out", .to = "far"}};
    const auto follower = Spawn<PositionConstraint>();
    follower->source = bone;
    follower->weight = 0.5f;
    Step(90);
    EXPECT_EQ(animator->CurrentState().name, "rest");
    animator->SetBool("Shown", true);
    Step(65);
    EXPECT_EQ(animator->CurrentState().tag, "Idle");
    // The bone is at 20, and with a weight of 0.5 the follower goes half the way from 0.
    EXPECT_FLOAT_EQ(follower->GetTransform().Position().x, 10);
}

using ClothSimulation = Testing::EngineTest;

TEST_F(ClothSimulation, DrapesOverObstaclesWithinItsLimitsAtAnyScale) {
    for (const float scale : {1.0f, 0.01f}) {
        // A level sheet that is pinned along z = 0, above a bar that it falls on.
        constexpr std::uint32_t side = 9;
        std::vector<Vector3> flat;
        Mesh::Indices triangles;
        const auto cloth = Spawn<Cloth>();
        for (std::uint32_t i = 0; i < side * side; ++i) {
            flat.emplace_back(float(i % side) / 4 - 1, 0, float(i / side) / 4);
            // There is one limit for each vertex, in the same order. The first row gets 0 and is
            // thereby pinned, the others may stray by 1.5.
            cloth->maxDistances.push_back(i < side ? 0 : 1.5f);
            // Each vertex outside the first row and column closes the cell behind it: 10 makes the
            // triangles 10, 9, 1 and 9, 0, 1.
            if (i % side == 0 || i < side) continue;
            triangles.insert(triangles.end(), {i, i - 1, i - side, i - 1, i - side - 1, i - side});
        }
        const auto renderer = cloth->Owner().AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = std::make_shared<Mesh>();
        renderer->sharedMesh->SetPositions(flat);
        renderer->sharedMesh->SetTriangles(triangles);
        // As a child of the cloth, the bar takes part in its scaling and its move. Its radius is
        // left at the default, on which the 0.49 below depends.
        const auto bar = SceneObject::Create("bar", cloth->GetTransform())->AddComponent<CapsuleCollider>();
        bar->center = {0, -0.6f, 0.7f};
        bar->direction = 0;
        bar->height = 4;
        cloth->capsuleColliders = {bar};
        cloth->GetTransform().SetLocalScale(Vector3(scale));

        Step(60);
        // A jump of 25 times the sheet's width, which the cloth has to recover from before it is
        // measured.
        cloth->GetTransform().SetPosition({50 * scale, 0, 0});
        Step(120);

        Mesh draped;
        renderer->BakeMesh(draped);
        for (std::size_t i = 0; i < flat.size(); ++i) {
            const Vector3 point = draped.Positions()[i];
            EXPECT_LE(glm::distance(point, flat[i]), cloth->maxDistances[i] + 0.01f) << i;
            EXPECT_GE(glm::distance(Vector2(point.y, point.z), Vector2(-0.6f, 0.7f)), 0.49f) << i;
        }
        // A sheet that stayed level would pass both checks above, so the free corner also has to
        // have dropped.
        EXPECT_LT(draped.Positions().back().y, -0.5f) << scale;
    }
}

}  // namespace
