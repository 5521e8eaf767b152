#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "rendering/cameras/rendering_camera.h"
#include "rendering/cameras/snapshot_cameras.h"

namespace {

using namespace PLIX;
using namespace PLIX::ZoruvARO;

/// Runs the passes of the figure's view.
class FigureCamera : public RenderingCamera {
    void RefreshInstructions(RenderingPipeline2& pipeline) override {
        _opaque = pipeline.GetRenderingInstruction<IRenderingInstructionOpaqueLiteGen>();
        _occlusion = pipeline.GetRenderingInstruction<IRenderingInstructionSSAODP>();
        _transparent = pipeline.GetRenderingInstruction<IRenderingInstructionTransparent>();
        _blend = pipeline.GetRenderingInstruction<IRenderingInstructionBlendAlphaGen>();
        _opaque->SetBackgroundData(nullptr, Color::Clear, Color::Clear);
        _occlusion->Configure({});
    }

    void RenderWithPipeline(RenderingPipeline2& pipeline, const RenderTargetPtr& source,
                            const RenderTargetPtr& destination) override {
        RenderingCamera::RenderWithPipeline(pipeline, source, destination);
        _opaque->Render(source, destination, *LocalCamera);
        _occlusion->Render(source, destination, *LocalCamera);
        RenderTransparency(pipeline, _transparent.get(), _blend.get(), source, destination);
    }

    std::shared_ptr<IRenderingInstructionOpaqueLiteGen> _opaque;
    std::shared_ptr<IRenderingInstructionSSAODP> _occlusion;
    std::shared_ptr<IRenderingInstructionTransparent> _transparent;
    std::shared_ptr<IRenderingInstructionBlendAlphaGen> _blend;
};

/// Thirty balls of 1,024 triangles in the space of a dressed figure. The last `clearBalls` stand in front, in threes
/// that overlap, so that every peeled layer has something in it.
int BuildFigure(int clearBalls) {
    const auto ball = Primitives::Sphere(32);
    constexpr int count = 30;
    for (int i = 0; i < count; ++i) {
        const int clearIndex = i - (count - clearBalls);
        const bool clear = clearIndex >= 0;
        const auto material = std::make_shared<Material>(*Resources::Load<Material>("PhysicalMaterials/ShinyPlastic"));
        material->SetMainColor({float(i % 3) / 2, float(i % 5) / 4, float(i % 7) / 6, clear ? 0.5f : 1});

        const auto object = SceneObject::Create("Ball");
        object->layer = clear ? LayerTable::TRANSPARENT_LAYER : LayerTable::OPAQUE_LAYER;
        object->GetTransform().SetLocalScale(Vector3(1.2f));
        object->GetTransform().SetPosition(
            clear ? Vector3(float(clearIndex % 3 - 1) * 0.2f, 1.6f - float(clearIndex / 3) * 1.4f,
                            -1.2f - float(clearIndex % 3) * 0.3f)
                  : Vector3(float(i % 3 - 1) * 0.9f, float(i / 3 % 8) * 0.62f - 2.2f, float(i % 2) * 0.4f));
        object->AddComponent<MeshFilter>(ball);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    return count * int(ball->Triangles().size() / 3);
}

/// The benchmark's figure, with as many clear balls as its argument says, and a camera of this kind that frames it.
template <class Camera>
auto FigureBefore(benchmark::State& state) {
    state.counters["triangles"] = BuildFigure(int(state.range(0)));
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -30});
    camera->LocalCamera->fieldOfView = 17;
    return camera;
}

template <class Work>
double SecondsFor(Work work) {
    const double start = Time::WallClock();
    work();
    Graphics::Finish();
    return Time::WallClock() - start;
}

/// A whole 540 x 960 frame. `blits` is its cost in plain full-screen copies, which are timed in between the frames so
/// that both see the same load on the machine.
void DrawFigureFrame(benchmark::State& state) {
    Engine engine({.folders = Folders::BesideProgram(std::filesystem::temp_directory_path()), .seed = 1});
    RenderingManager::EnforceLandscapeRenderTargets = false;
    const auto camera = FigureBefore<FigureCamera>(state);

    const auto copy = std::make_shared<RenderTarget>(Screen().width, Screen().height);
    const auto drawFrame = [&] { engine.Step(1.0f / 60); };
    const auto blit = [&] { Graphics::Blit(Graphics::ScreenTarget(), copy); };
    state.counters["firstFrameMs"] = SecondsFor(drawFrame) * 1000;
    SecondsFor(blit);

    double frameSeconds = 0, blitSeconds = 0;
    for (auto _ : state) {
        const double seconds = SecondsFor(drawFrame);
        state.SetIterationTime(seconds);
        frameSeconds += seconds;
        blitSeconds += SecondsFor(blit);
    }
    state.counters["blits"] = frameSeconds / blitSeconds;
    state.counters["blitMs"] = benchmark::Counter(blitSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(DrawFigureFrame)->ArgName("clearBalls")->Arg(0)->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A snapshot of the same figure as a wardrobe takes one for a thumbnail: over the card's picture faded out, into a new
/// target of the screen's size, and read back. `blits` is its cost in plain full-screen copies.
void TakeFigureSnapshot(benchmark::State& state) {
    Engine engine({.folders = Folders::BesideProgram(std::filesystem::temp_directory_path()), .seed = 1});
    RenderingManager::EnforceLandscapeRenderTargets = false;
    const auto camera = FigureBefore<SnapshotRenderingCamera>(state);
    camera->backgroundTexture = std::make_shared<Texture>(Image(256, 512, Color32{90, 160, 230, 255}));
    camera->overlayColor = Color::White.WithAlpha(0);
    engine.Step(1.0f / 60);

    const auto copy = std::make_shared<RenderTarget>(Screen().width, Screen().height);
    const auto blit = [&] { Graphics::Blit(Graphics::ScreenTarget(), copy); };
    std::uint64_t hash = 0;
    const auto snapshot = [&] {
        const auto target = std::make_shared<RenderTarget>(Screen().width, Screen().height);
        RenderingManager::RenderSnapshot({.renderingCamera = camera,
                                          .targetTexture = target,
                                          .opaqueMask = RenderingManager::OPAQUE_LAYER.Bit(),
                                          .transparentMask = RenderingManager::TRANSPARENT_LAYER.Bit(),
                                          .blendBackground = true});
        const Image picture = Graphics::ReadPixels(target);
        for (const Color32 pixel : picture.Pixels()) hash = hash * 31 + pixel.r + pixel.a;
    };
    SecondsFor(snapshot);
    SecondsFor(blit);

    double snapshotSeconds = 0, blitSeconds = 0;
    for (auto _ : state) {
        hash = 0;
        const double seconds = SecondsFor(snapshot);
        state.SetIterationTime(seconds);
        snapshotSeconds += seconds;
        blitSeconds += SecondsFor(blit);
    }
    state.counters["blits"] = snapshotSeconds / blitSeconds;
    state.SetLabel(fmt::format("hash {:016x}", hash));
}
BENCHMARK(TakeFigureSnapshot)->ArgName("clearBalls")->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
