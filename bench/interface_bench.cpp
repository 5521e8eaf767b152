/*
 * Times single frames of a scrollable grid of tiles, with few or many tiles, with or without
 * drawing, and at rest or scrolling. The list is built and stepped once before the loop, so
 * creating the tiles and their first frame are not measured.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/ui/ui.h"

namespace {

using namespace Kiro;

/// A screenful of tiles, each a rounded plate with a picture of its own and a caption.
Ref<ScrollView> MakeTileList(int tileCount) {
    const auto canvas = RectTransform::Create("Canvas");
    canvas->Owner().AddComponent<Canvas>();
    canvas->Owner().AddComponent<RectMask>();
    const auto view = canvas->Owner().AddComponent<ScrollView>();
    view->content = RectTransform::Create("Content", canvas)->Place(Anchor::Top, {}, {canvas->Size().x, 0});
    const auto grid = view->content->Owner().AddComponent<GridLayout>();
    grid->spacing = {12, 12};
    grid->fitsContent = grid->stretchesCells = true;
    for (int i = 0; i < tileCount; ++i) {
        const auto tile = RectTransform::Create("Tile", view->content);
        tile->Owner().AddComponent<UiImage>()->shape.cornerRadius = 18;
        tile->Owner().AddComponent<Toggle>();
        SceneObject& picture = RectTransform::Create("Picture", tile)->Stretch(Insets::All(10)).Owner();
        picture.AddComponent<RawImage>()->texture = std::make_shared<Texture>(Image(128, 128, {200, 90, 40, 255}));
        picture.AddComponent<Label>(std::to_string(i));
    }
    return view;
}

/// One frame. Its time should hardly depend on the number of tiles.
void TileListFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("interface-bench-" + std::to_string(getpid()));
    {
        // The surrounding block ends the view and the engine before their folder is removed.
        Engine engine({.folders = Folders::BesideProgram(folder), .seed = 1});
        const auto view = MakeTileList(int(state.range(0)));
        Graphics::SetDrawsEveryFrame(state.range(1));
        engine.Step(1.0f / 60);
        Graphics::Finish();
        float scrolled = 0;
        for (auto _ : state) {
            // Moves on by 7 a frame and starts again at the top before the content's end would
            // leave the screen. With 1000 to scroll, 994 is followed by 1.
            if (state.range(2)) scrolled = Repeat(scrolled + 7, view->content->Size().y - Screen().Size().y);
            view->content->SetAnchoredPosition({0, scrolled});
            engine.Step(1.0f / 60);
            // Waiting inside the loop charges queued drawing to the frame that caused it.
            if (state.range(1)) Graphics::Finish();
        }
    }
    std::filesystem::remove_all(folder);
}

// The names follow the order of range(0), range(1) and range(2), and the product gives eight runs.
// Processor time is taken for the whole process, so work on other threads is counted too.
BENCHMARK(TileListFrame)
    ->ArgNames({"tiles", "drawn", "scrolling"})
    ->ArgsProduct({{50, 500}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
