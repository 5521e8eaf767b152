/*
 * Checks how layer names get their numbers, how components apply layers to objects, and how device
 * facts choose a quality tier. The layer tests move from the fixed table to one filled at run
 * time, then to live objects that need engine steps to take effect. The tier test overwrites
 * shared device, screen and headless settings, so its later checks depend on what the earlier ones
 * left behind.
 */
#include "frame/rendering/rendering_layers.h"

#include "engine/graphics/context.h"
#include "frame/rendering/device_tier.h"
#include "frame/rendering/layer_components.h"
#include "support/engine_test.h"

namespace PLIX::ZoruvARO {
namespace {

using RenderingLayersTest = Testing::EngineTest;
using DeviceTierTest = Testing::EngineTest;

TEST_F(RenderingLayersTest, SceneLayersAreDrawnOrLeftAloneAsPromised) {
    EXPECT_EQ(LayerTable::OPAQUE_LAYER, SceneLayers::TransparentFX);
    EXPECT_EQ(LayerTable::DEFAULT_TRANSPARENT_LAYER, SceneLayers::Avatar);
    EXPECT_EQ(Layers::Find("AvatarPicker"), SceneLayers::AvatarPicker);

    const auto names = LayerTable::GetSupportedLayers();
    EXPECT_EQ(names[SceneLayers::AvatarPicker], "--unused_3");
    EXPECT_EQ(names[Layers::Interface], "--unused_5");
    RenderingLayer::ForEachLayer([&](RenderingLayer& layer) { EXPECT_EQ(names.at(layer), layer.name); });
    EXPECT_EQ(RenderingLayer("Opaque").GetMask(), -1);
}

TEST_F(RenderingLayersTest, HandsOutFreeNumbersUntilThereAreNone) {
    // Number 1 is taken beforehand, so "0" gets 0, "1" gets 2 and "30" gets 31. "31" finds nothing
    // free below 32 and ends up at 33 with an error, while "Known" keeps 1 although it is added
    // last.
    Layers::SetName(1, "Known");
    RenderingLayers table;
    for (int i = 0; i < 32; ++i) table.AddLayer(std::to_string(i));
    table.AddLayer("Known");
    table.PrepareLayers();
    for (const auto& [name, number] : {std::pair{"0", 0}, {"Known", 1}, {"1", 2}, {"30", 31}, {"31", 33}}) {
        EXPECT_EQ(table.GetLayer(name), number) << name;
    }
    EXPECT_THAT(Logged(LogLevel::Error), ::testing::Contains(::testing::HasSubstr("number of layers exceeded")));
}

TEST_F(RenderingLayersTest, ComponentsSetAndPinLayers) {
    const auto item = Spawn<RenderingItem>();
    item->itemType = RenderingItem::ItemType::Transparent;
    const auto child = SceneObject::Create("Child", item->GetTransform());
    child->AddComponent<RenderingLayerHelper>();
    Step();
    // Overwrites the layer behind the components' back; the next step has to put it back.
    child->layer = 0;
    Step();
    EXPECT_EQ(child->layer, LayerTable::TRANSPARENT_LAYER);
}

TEST_F(DeviceTierTest, AnyWeaknessMakesALowTier) {
    const struct {
        GpuFacts gpu;
        int megabytes;
        bool low;
    } devices[] = {
        {{.deviceName = "Adreno (TM) 540", .shaderLevel = 30}, 2048, false},
        {{.deviceName = "An Adreno (TM) 506 chip"}, 4096, true},
        {{.shaderLevel = 25}, 4096, true},
        {{.supportsFloatTargets = false}, 4096, true},
        {{}, 1400, true},
    };
    // The loop overwrites these shared facts in place, so they are handed over for keeping first.
    kept.Keep(Graphics::Facts());
    for (const auto& device : devices) {
        Graphics::Facts() = device.gpu;
        Device().memoryMegabytes = device.megabytes;
        EXPECT_EQ(DeviceTier::IsLowTierDevice(), device.low) << &device - devices;
        EXPECT_EQ(DeviceTier::UseHalfResolution(), device.low) << &device - devices;
    }

    // The last row's 1400 megabytes still apply, yet a screen this small keeps its full
    // resolution.
    Screen() = {.width = 720, .height = 720};
    EXPECT_FALSE(DeviceTier::UseHalfResolution());
    // A zero side makes the override count as unset, so the real width of 720 is reported.
    DeviceTier::headlessResolution = {800, 0};
    EXPECT_EQ(DeviceTier::ScreenWidth(), 720);
    DeviceTier::headlessResolution = {800, 600};
    EXPECT_EQ(DeviceTier::ScreenWidth(), 800);
    // A complete headless resolution also lifts the low tier, despite the 1400 megabytes.
    EXPECT_FALSE(DeviceTier::IsLowTierDevice());
    // The setting is static and would otherwise carry over into later tests.
    DeviceTier::headlessResolution = {-1, -1};
}

}  // namespace
}  // namespace PLIX::ZoruvARO
