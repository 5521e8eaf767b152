/*
 * Runs particle systems frame by frame and checks their life cycle, where they emit and how a mask
 * cuts them. The fixture's camera maps two world units to 200 pixels, so 100 pixels are one unit
 * and pixel 100 is the centre.
 */
#include "engine/effects/particle_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "support/engine_test.h"
#include "support/pictures.h"

using namespace Kiro;
using namespace Testing;

namespace {

class EffectsTest : public EngineTest {
protected:
    /// It sees from -1 to 1 in x and y.
    EffectsTest() : camera(Spawn<Camera>()) {
        Screen().width = Screen().height = 200;
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->GetTransform().SetPosition({0, 0, -5});
    }

    Ref<Camera> camera;
};

TEST_F(EffectsTest, StopsOnceWhenTheLastParticleIsGone) {
    const auto particles = Spawn<ParticleSystem>();
    particles->rate = 60;
    particles->lifetime = {1};
    particles->deactivatesOnStop = true;
    int stops = 0;
    particles->stopped.Add([&] { ++stops; });
    particles->Play();
    Step(40);
    EXPECT_NEAR(particles->ParticleCount(), 20 + 30, 1);
    KeepPicture("particles", Graphics::CaptureScreen());
    Step(45);
    // After 85 frames some particles are still alive, so no stop may be reported; after 105 there
    // must have been exactly one.
    EXPECT_EQ(stops, 0);
    Step(20);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(particles->Owner().IsActive());
}

TEST_F(EffectsTest, EmitsFromThePosedSkin) {
    const auto skin = Spawn<SkinnedMeshRenderer>();
    skin->sharedMesh = std::make_shared<Mesh>();
    skin->sharedMesh->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    skin->sharedMesh->SetTriangles({0, 1, 2});
    // All three vertices hang on bone 0 with full weight, so moving that bone to x = 10 carries
    // the whole triangle along.
    skin->sharedMesh->SetBoneWeights(std::vector(3, BoneWeight{{}, {1}}));
    skin->sharedMesh->bindPoses.emplace_back();
    skin->bones = {SceneObject::Create("Bone")->GetTransform()};
    skin->bones[0]->SetPosition({10, 0, 0});

    const auto particles = Spawn<ParticleSystem>();
    particles->shape = EmitterShape::SkinnedMesh;
    particles->skinnedMesh = skin;
    // With size 0 the corners of a particle fall together, so the mesh positions are the
    // particles' own.
    particles->size = {0};
    particles->Play();
    Step(2);
    particles->OnWillRender(*camera);
    for (const Vector3& point : particles->SharedMesh()->Positions()) {
        // The slanted edge x + y = 1 becomes x + y = 11 once the bone has moved; the 0.001 allows
        // for rounding.
        EXPECT_TRUE(point.x >= 10 && point.y >= 0 && point.x + point.y <= 11.001f && point.z < 0);
    }

    // With its skin destroyed, the system must come to an end instead of using the lost mesh.
    DestroyNow(skin->Owner());
    particles->Play();
    Step(100);
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(EffectsTest, AMaskShapesParticlesOverASprite) {
    const auto backdrop = Spawn<SpriteRenderer>();
    backdrop->sprite = Sprite::Of(std::make_shared<Texture>(Image(150, 150, {255, 255, 0, 255})));
    // Yellow times magenta leaves red, the colour expected wherever the backdrop shows past the
    // mask.
    backdrop->color = {1, 0, 1};
    backdrop->sortingOrder = -1;
    const auto particles = Spawn<ParticleSystem>();
    particles->look = ParticleLook::Square;
    particles->size = {9};
    particles->mask = Spawn<SpriteMask>();
    particles->Play();
    Step(10);

    const Image picture = Graphics::CaptureScreen();
    // These pixels lie 0.45, 0.55 and 0.8 units right of the centre: inside the mask, outside it
    // but on the backdrop, and beyond both.
    EXPECT_THAT(picture.At(145, 100), IsColor(Color::White));
    EXPECT_THAT(picture.At(155, 100), IsColor({1, 0, 0}));
    EXPECT_THAT(picture.At(180, 100), IsColor(Color::Black));
    particles->mask->SetEnabled(false);
    Step();
    EXPECT_THAT(Graphics::CaptureScreen().At(180, 100), IsColor(Color::White));
}

}  // namespace
