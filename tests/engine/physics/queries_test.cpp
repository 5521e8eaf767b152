/*
 * Places colliders and asks which of them a sphere, box or ray meets, choosing sizes just either
 * side of a hit so that a test on bounding boxes alone would fail. No test steps the engine
 * between a change and a query, so queries must read the current transforms, layers and active
 * state.
 */
#include "engine/physics/queries.h"

#include "support/engine_test.h"

namespace Kiro::Physics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PhysicsQueries = Testing::EngineTest;

TEST_F(PhysicsQueries, OverlapsUseTheTurnedShapeAndNotItsBounds) {
    const Ref<Collider> plank = Spawn<BoxCollider>();
    plank->GetTransform().SetLocalScale({4, 0.2f, 0.2f});
    plank->GetTransform().SetEulerAngles({0, 0, 45});

    EXPECT_THAT(OverlapSphere({1, 1, 0}, 0.05f), ElementsAre(plank));
    // The point lies 1.414 from the plank's axis, and half the thickness takes off 0.1. The gap is
    // 1.314: a radius of 1.30 misses and 1.33 touches, though the plank's bounds contain the
    // point.
    EXPECT_THAT(OverlapSphere({1, -1, 0}, 1.30f), IsEmpty());
    EXPECT_THAT(OverlapSphere({1, -1, 0}, 1.33f), ElementsAre(plank));
    // The second argument holds half extents. The centre is 0.707 from the plank's axis: lying
    // parallel, the box reaches out only 0.1, but turned across it reaches 1.
    EXPECT_THAT(OverlapBox({0.5f, -0.5f, 0}, {1, 0.1f, 0.1f}, FromEuler({0, 0, 45})), IsEmpty());
    EXPECT_THAT(OverlapBox({0.5f, -0.5f, 0}, {1, 0.1f, 0.1f}, FromEuler({0, 0, -45})), ElementsAre(plank));
    EXPECT_THAT(OverlapBox({}, Vector3(9), {}), ElementsAre(plank));
}

TEST_F(PhysicsQueries, SeeChangesOfLayerPlaceAndActivityAtOnce) {
    const Ref<Collider> capsule = Spawn<CapsuleCollider>();
    const auto found = [] { return OverlapSphere({0, 1.05f, 0}, 0.1f, Layers::MaskOf(31)).size(); };
    EXPECT_EQ(found(), 0u);
    capsule->Owner().layer = 31;
    EXPECT_EQ(found(), 1u);
    // Moved sideways by 0.4, the cap curves away below the sphere; doubling the scale brings it
    // back into reach.
    capsule->GetTransform().SetPosition({0.4f, 0, 0});
    EXPECT_EQ(found(), 0u) << "the tip is round";
    capsule->GetTransform().SetLocalScale(Vector3(2));
    EXPECT_EQ(found(), 1u);
    capsule->Owner().SetActive(false);
    EXPECT_EQ(found(), 0u);
}

TEST_F(PhysicsQueries, ARayHitsTheNearestSurfaceWithinItsReach) {
    const Ref<Collider> ball = Spawn<SphereCollider>();
    ball->center = {0, 0, 10};
    const Ref<Collider> wall = Spawn<BoxCollider>();
    wall->GetTransform().SetPosition({0, 0, 20});
    wall->GetTransform().SetLocalScale({8, 8, 1});

    // At 0.3 off centre the ball's surface is sqrt(0.25 - 0.09) = 0.4 before its centre, so the
    // distance is 9.6 and the normal's x is 0.3 / 0.5. The direction has length 2, yet distance is
    // in world units.
    const auto hit = Raycast({{0.3f, 0, 0}, {0, 0, 2}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
    EXPECT_NEAR(hit->distance, 9.6f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, 0.6f, 0.02f);

    EXPECT_NEAR(Raycast({{0.51f, 0, 0}}, 100).value().distance, 19.5f, 1e-3f);
    // A ray that starts inside a collider passes out of it without a hit.
    EXPECT_EQ(Raycast({ball->center}, 100).value().collider, wall);
    // The ball's surface begins at 9.5, just beyond this reach.
    EXPECT_FALSE(Raycast({}, 9));
    EXPECT_FALSE(Raycast({{}, {0, 0, -1}}, 100));
    EXPECT_FALSE(Raycast({}, 100, Layers::MaskOf(3)));
}

}  // namespace
}  // namespace Kiro::Physics
