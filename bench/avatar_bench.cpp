/*
 * Times four kinds of avatar work: importing a catalogue, equipping items that have been worn
 * before, skinning by heat and moving a cape with a dancing figure. Each benchmark builds its own
 * stage, or a complete scene on top of one, before its loop starts, so the set-up stays out of the
 * figures. What has to happen between rounds is kept off the clock by pausing the timer or by
 * reporting the time by hand. The skinning and cape benchmarks also label their run with a hash of
 * the result.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/graphics/primitives.h"
#include "host/fitting/fitting_room.h"
#include "host/services/services.h"
#include "skinning/procedural_skinning.h"

namespace {

using namespace Fitting;
using namespace PLIX::AvatarBuilding;

/// A running engine with the catalogue up.
struct Stage {
    // The constructor body runs after all the members below have been built, so the room starts
    // with the engine and the services already there.
    Stage() { room.Start(); }
    ~Stage() { std::filesystem::remove_all(folder); }

    // Declared first, because members are built in this order and both the engine and the services
    // take their paths from it. The process id keeps two runs at the same time apart.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("avatar-bench-" + std::to_string(getpid()));
    Engine engine{{.folders = Folders::BesideProgram(folder), .seed = 1}};
    StandIn::Services services{{.dataFolder = folder / "services"}};
    FittingRoom room{services.ConfigurationLink()};
};

/// Shown beside the time, so that a speed-up cannot change the answer unnoticed.
template <class T>
void LabelWithHash(benchmark::State& state, const std::vector<T>& result) {
    // The elements are hashed as raw memory, so T must hold plain values without pointers or
    // padding for equal results to give equal labels.
    const std::string_view bytes(reinterpret_cast<const char*>(result.data()), result.size() * sizeof(T));
    state.SetLabel(fmt::format("result {:08x}", std::uint32_t(Hash128::Of(bytes).low)));
}

void ImportCatalogue(benchmark::State& state) {
    const Stage stage;
    // On Linux this link leads to the running program, so the tool is looked for beside the
    // benchmark whatever the working directory is.
    const auto tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "avatar-content";
    const auto tree = stage.folder / "catalogue";
    // Any result but zero means that the command failed or could not be started. Only the tool's
    // normal output is dropped; its error messages still reach the terminal.
    if (std::system(
            fmt::format("'{}' --items {} --out '{}' >/dev/null", tool.c_str(), state.range(0), tree.c_str()).c_str())) {
        return state.SkipWithError("The content tool failed");
    }
    // Read once before the loop, so that the time covers the import and not the disk.
    const Bytes list = Files::Read(tree / "service/items.json").value();
    for (auto _ : state) {
        state.PauseTiming();
        ItemStorage::ClearItemMap();
        state.ResumeTiming();
        ItemStorage::ImportFullItemList(list, *stage.room.configuration);
    }
    state.counters["items"] = double(ItemStorage::AllItems.size());
}
BENCHMARK(ImportCatalogue)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);

/// Goes round all the figure's items of the type; "worst" is the slowest of them, in milliseconds at its best.
void EquipLoadedItem(benchmark::State& state, AvatarType figureType, std::optional<ItemType> type) {
    Stage stage;
    const auto avatar = stage.room.Order(stage.room.BareOutfit(figureType)).avatar;
    auto items = FittingRoom::ItemsFor(figureType);
    // The type is compared first, so items of other types are not even tried on. Every item that
    // stays has been worn once, so its first loading does not fall into the measured time.
    std::erase_if(
        items, [&](const auto& item) { return (type && item->ItemType != type) || !FittingRoom::Wear(*avatar, item); });

    // Larger than any real time, so an item's first turn replaces it. An item that never gets a
    // turn would keep it and show up as the worst, so there must be at least as many iterations as
    // items.
    std::vector<double> best(items.size(), 1e9);
    std::size_t turn = 0;
    for (auto _ : state) {
        // With three items, turns 0 to 4 take items 0, 1, 2, 0, 1. The list must not be empty, as
        // the remainder needs a divisor.
        const std::size_t index = turn++ % items.size();
        const double start = Time::WallClock();
        avatar->EquipItem(items[index], 0, false);
        const double seconds = Time::WallClock() - start;
        state.SetIterationTime(seconds);
        best[index] = std::min(best[index], seconds * 1000);
        // The frame comes after the clock has been read, so it does not count towards the reported
        // time.
        stage.engine.Step(0);
    }
    // An item that took 3, 2 and 4 ms counts as 2, which filters out chance delays; the highest of
    // these values is then the slowest item.
    state.counters["worst"] = *std::ranges::max_element(best);
}
BENCHMARK_CAPTURE(EquipLoadedItem, Brickling, AvatarType::Brickling, std::nullopt)
    ->UseManualTime()
    ->Iterations(640)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EquipLoadedItem, PuppetTorso, AvatarType::Puppet, ItemType::Torso)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

void SkinByHeat(benchmark::State& state) {
    const Stage stage;
    const auto group = SceneObject::Create("Geometry");
    const auto controller = group->AddComponent<ProceduraSkinningController>();
    group->AddComponent<PLIX::Building::Brickification::Voxelization>();
    const auto voxelizer = group->AddComponent<VoxelizeMesh>();
    for (int i = 0; i < 8; ++i) {
        const auto marker = SceneObject::Create("Marker", SceneObject::Create("Bone")->GetTransform());
        // Two columns of four rows: the parity of i picks the side and i / 2 the row. Marker 5
        // sits at x = 0.25 and y = 0.3 * 2 - 0.45 = 0.15.
        marker->GetTransform().SetLocalPosition({i % 2 ? 0.25f : -0.25f, 0.3f * float(i / 2) - 0.45f, 0});
        marker->GetTransform().SetLocalScale(Vector3(0.1f));
        marker->AddComponent<MeshFilter>(Primitives::Cube());
        // The controller and the voxelizer are filled in the same pass, so an index means the same
        // marker in both lists.
        controller->heatNodes.push_back(marker->AddComponent<HeatNode>());
        voxelizer->bones.emplace_back(marker->GetTransform());
    }
    const auto torso = SceneObject::Create("Torso", group->GetTransform())->AddComponent<SkinnedMeshRenderer>();
    torso->GetTransform().SetLocalScale({1.5f, 1.6f, 1});
    const auto mesh = Primitives::Sphere(108);
    for (auto _ : state) {
        // Every round gives the torso the same sphere again before skinning. The label below reads
        // the weights from the torso's mesh after the last round, not from this variable.
        torso->sharedMesh = mesh;
        controller->Skin();
    }
    state.counters["vertices"] = mesh->VertexCount();
    LabelWithHash(state, torso->sharedMesh->BoneWeights());
}
BENCHMARK(SkinByHeat)->Unit(benchmark::kMillisecond);

void SimulateCape(benchmark::State& state) {
    Stage stage;
    const auto avatar = stage.room.Order(stage.room.BareOutfit(AvatarType::Brickling)).avatar;
    const auto cape = FittingRoom::Wear(*avatar, FittingRoom::Item(AvatarType::Brickling, "galaxy cloak"));
    const auto cloth = cape->Owner().GetComponentInChildren<Cloth>();
    stage.engine.Step(0);
    const auto animator = avatar->AnimatedGO->GetComponent<Animator>();
    animator->Play("Dance");
    for (auto _ : state) {
        // The pose moves first, so that the cloth is simulated against the figure's new position.
        // Both steps are timed together.
        animator->Advance(Time::FixedStep);
        cloth->Simulate(Time::FixedStep);
    }
    LabelWithHash(state, cloth->Owner().GetComponent<Renderer>()->CurrentGeometry().deformation->positions);
}
// The cloth carries on from one iteration to the next, so its final hash depends on their number.
// A fixed count keeps the hash comparable between machines of different speed.
BENCHMARK(SimulateCape)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
