/*
 * Times how long it takes to build the scene objects of a model whose assets are already loaded. A
 * model of the wanted size is put together from copies of a sample file, its downloads are run to
 * their end by stepping the engine, and only then does the loop start. Each round builds the
 * model, then stops the timer to count and destroy it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "host/services/services.h"
#include "model/compound_entity_tracker.h"
#include "model/materials/material_factory.h"
#include "model/model_generator_service.h"
#include "qorlib/model_factory.h"

namespace {

using namespace PLIX;
using namespace PLIX::ZoruvARO;

/// Copies of the sampler's bricks side by side: knobs, prints, paint, foil and flex parts, but no stickers.
std::shared_ptr<QORLib::Model> ModelOf(std::size_t brickCount) {
    const Bytes sampler = Files::Read(Paths().applicationData / "service/models/sampler.bldx").value();
    const auto model = std::make_shared<QORLib::Model>();
    for (float shift = 0; model->Bricks.size() < brickCount; shift += 5) {
        // Parsed again for every copy, because the model shares the bricks and the shift below
        // changes their bones in place.
        const auto copy = QORLib::ModelFactory::Create(sampler);
        for (const auto& brick : copy->Bricks) {
            const QORLib::Part& part = *brick->Parts.front();
            for (const auto& bone : part.Bones) bone->Transformation.Position.Value.x += shift;
            // The first part decides for the whole brick. The sampler must hold at least one brick
            // that is no sticker, or the loop would not end.
            if (part.PartType != QORLib::Part::Type::Sticker) model->Bricks.push_back(brick);
        }
    }
    // Only whole copies are added, which can overshoot: 30 usable bricks a copy make 510 for a
    // request of 500, and the last 10 go.
    model->Bricks.resize(brickCount);
    return model;
}

void MeasureBuilding(benchmark::State& state, const std::filesystem::path& folder) {
    Engine engine({.folders = Folders::BesideProgram(folder), .seed = 1});
    const StandIn::Services services({.dataFolder = folder / "services"});
    BaseEndpoints::configurationLinks.live = services.ConfigurationLink();

    bool answered = false;
    // The answer arrives while the engine is stepped, so the loop has to keep stepping it.
    const auto service = ModelGeneratorService::CreateInstance({}, [&](bool) { answered = true; });
    while (!answered) engine.Step(Time::FixedStep);
    const auto draft = std::make_shared<ModelDraft>(service->ModelGenerator->Provider(), ModelOf(state.range(0)), true);
    // Finishing the downloads here leaves only the building itself for the timed loop.
    RequestOperator::Instance().ScheduleSingle(draft, {}, 1);
    while (draft->IsDownloading()) engine.Step(Time::FixedStep);

    for (auto _ : state) {
        const auto [root, code] = ModelGenerator::BuildModel(draft, false, "Model", true);
        state.PauseTiming();
        if (code != ModelErrorLoadCode::None) {
            // Marking the run as failed does not leave the loop, hence the break.
            state.SkipWithError("The model could not be built");
            break;
        }
        // Counted before the root is destroyed, so that the number includes the model just built.
        state.counters["objects"] = LiveCount(LiveKind::Object);
        // Every round makes its own materials and merges its own knobs.
        SceneObjectExtensions::PLIXDestroy(root, false, true);
        MaterialFactory::Instance().commonCombinedMeshes.clear();
        engine.Step(Time::FixedStep);
        state.ResumeTiming();
    }
    // These are shared by the whole process, so they are emptied for the next size while the
    // engine is still running.
    CompoundEntityTracker::Instance().Clear();
    AssetCache::ClearCache(true);
}

void BuildLoadedModel(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("avatar-bench-" + std::to_string(getpid()));
    // A function of its own, so that the engine and the services are gone before the folder is
    // removed.
    MeasureBuilding(state, folder);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BuildLoadedModel)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);

}  // namespace
