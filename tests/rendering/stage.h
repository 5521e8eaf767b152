#pragma once

#include "engine/graphics/graphics.h"
#include "model/model_generator.h"
#include "model/scene/scene_brick.h"
#include "rendering/cameras/generic_rendering_camera.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "support/toy_shapes.h"

namespace PLIX::ZoruvARO {

using namespace Testing;
using Manager = RenderingManager;

inline constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

/// A camera whose frame is whatever the test says.
class ScriptedCamera : public RenderingCamera {
public:
    std::function<void()> frame = [] {};

    /// Renders a new pass with this feature, once `setUp` has had it.
    template <class Feature>
    void Run(const std::function<void(Feature&)>& setUp = {}) {
        const auto pass = Manager::Pipeline()->GetRenderingInstruction<Feature>();
        if (!pass) return;
        if (setUp) setUp(*pass);
        pass->Render(_source, _destination, *LocalCamera);
    }

    /// The passes of a figure's view: solid, occlusion, clear layers and the smoothing copy.
    void RunFigurePasses(bool occlusion, int layers = 3) {
        Run<IRenderingInstructionOpaqueLiteGen>([&](auto& pass) { pass.SetBackgroundData(nullptr, {}, overlayColor); });
        if (occlusion) Run<IRenderingInstructionSSAODP>([](auto& pass) { pass.Configure({}); });
        Run<IRenderingInstructionTransparent>([&](auto& pass) {
            pass.SetLayers(layers);
            pass.SetRenderStandardObjects(true);
            pass.SetKeepFirstLayerDepth(false);
        });
        Run<IRenderingInstructionBlendAlphaGen>([&](auto& pass) {
            pass.SetLayers(layers);
            pass.SetAlpha(1);
        });
    }

private:
    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override {
        RenderingCamera::RenderWithPipeline(pipeline, source, destination);
        _source = source;
        _destination = destination;
        frame();
    }

    RenderTargetPtr _source, _destination;
};

/// A small screen, and cameras that see about six units of height at the origin from 20 units down -z.
class Stage : public EngineTest {
protected:
    Stage() {
        Screen().width = 320;
        Screen().height = 240;
        Manager::EnforceLandscapeRenderTargets = false;
    }

    template <class T>
    Ref<T> AddCamera(Vector3 turn = {}) {
        const auto object = SceneObject::Create("Camera");
        object->GetTransform().SetEulerAngles(turn);
        object->GetTransform().SetPosition(object->GetTransform().Forward() * -20.0f);
        eye = object->AddComponent<Camera>();
        eye->fieldOfView = 17;
        return object->AddComponent<T>();
    }

    /// A card whose colour no light changes, so that what it blends to can be worked out.
    static Ref<Renderer> Card(const Color& color, Vector3 position, Vector3 turn = {}, float side = 4) {
        const bool clear = color.a < 1;
        const auto material = Material::Create(clear ? "Unlit/Transparent" : "Unlit/Texture");
        material->SetMainColor(color);
        const auto card = Place(Primitives::Quad(), material, position, turn,
                                clear ? Manager::TRANSPARENT_LAYER : Manager::OPAQUE_LAYER);
        card->GetTransform().SetLocalScale(Vector3(side));
        return card;
    }

    /// A bevelled brick with knobs, as a child of `model`.
    Ref<SceneBrick> Brick(const Color& color, Vector3 position, Vector3 size = {1.6f, 0.96f, 1.6f},
                          const std::string& family = "ShinyPlastic") {
        const auto body = RoundedBox(size, 0.08f), knob = RoundedBox({0.48f, 0.4f, 0.48f}, 0.19f);
        std::vector<Mesh::Placed> pieces{{body.get(), Matrix4()}};
        for (float x = 0.4f; x < size.x; x += 0.8f) {
            for (float z = 0.4f; z < size.z; z += 0.8f)
                pieces.push_back({knob.get(), Trs(Vector3(x, size.y, z) - size / 2.0f, {})});
        }
        const int layer = color.a < 1 ? Manager::TRANSPARENT_LAYER : Manager::OPAQUE_LAYER;
        const auto renderer = Place(Mesh::Combine(pieces), Plastic(color, family), position, {}, layer);
        renderer->GetTransform().SetParent(model->GetTransform());
        const auto brick = renderer->Owner().AddComponent<SceneBrick>();
        brick->Renderers = {renderer};
        if (color.a < 1) brick->TransparentRenderers = {renderer};
        ModelGenerator::SceneMap()[std::make_shared<QORLib::Brick>()] = brick->Owner();
        return brick;
    }

    Image Frame() {
        Step();
        return Graphics::CaptureScreen();
    }

    /// The pixel of a screen-sized picture that shows this point of the world.
    Color32 At(const Image& picture, const Vector3& world) const {
        const Vector3 point = eye->WorldToScreenPoint(world);
        return picture.At(int(point.x), int(point.y));
    }

    static RenderTextureSetDepthPeeling& Targets() {
        return dynamic_cast<RenderTextureSetDepthPeeling&>(*Manager::Pipeline()->GetRenderTextureSet());
    }

    Ref<Camera> eye;
    Ref<SceneObject> model = SceneObject::Create("Model");
};

/// Runs once with depth peeling, and on a low-tier device once at full and once at half resolution.
class EveryPipeline : public Stage, public testing::WithParamInterface<std::string> {
protected:
    EveryPipeline() {
        Manager::ForceLowTier = GetParam() != "peeling";
        Screen().width = GetParam() == "half" ? 1024 : 640;
        Screen().height = Screen().width * 3 / 4;
    }
};

#define ON_EVERY_PIPELINE(Suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(On, Suite, testing::Values("peeling", "simple", "half"), \
                             [](const auto& run) { return run.param; })

}  // namespace PLIX::ZoruvARO
