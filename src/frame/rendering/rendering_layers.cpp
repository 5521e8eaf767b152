/*
 * Turns layer names into engine layer numbers, once and on demand. Each RenderingLayer enters
 * itself in a list when constructed; the first request for a number makes LayerTable name the
 * engine's layers, collect the listed names, let RenderingLayers number them and write the results
 * back into the layers. From then on a layer answers from its stored number.
 */
#include "frame/rendering/rendering_layers.h"

#include <optional>

#include "frame/logger.h"

namespace PLIX::ZoruvARO {
namespace {

// Constant initialization makes the list ready before any constructor runs, so a static
// RenderingLayer in another source file can register whatever the order of start-up.
constinit std::vector<RenderingLayer*> layerList;
// Empty until the layers are resolved; LayerTable::PrepareLayers uses this as its "already done"
// test.
constinit std::optional<RenderingLayers> renderingLayers;

}  // namespace

RenderingLayer LayerTable::DEFAULT_LAYER{"Default"};
RenderingLayer LayerTable::DEFAULT_TRANSPARENT_LAYER{"DefaultTransparent"};
RenderingLayer LayerTable::DEFAULT_DP_LAYER{"DefaultDepthPeeling"};
// Shares its name with OPAQUE_LAYER, so both resolve to the same number. EOP_LAYER and
// EOP_OPAQUE_LAYER are paired in the same way.
RenderingLayer LayerTable::BACKGROUND_LAYER{"Opaque"};
RenderingLayer LayerTable::OPAQUE_LAYER{"Opaque"};
RenderingLayer LayerTable::TRANSPARENT_LAYER{"TransparentBrick"};
RenderingLayer LayerTable::GHOST_LAYER{"GhostBrick"};
RenderingLayer LayerTable::ARROW_LAYER{"Arrows"};
RenderingLayer LayerTable::OPAQUE_SELECTION_LAYER{"SelectedBrickO"};
RenderingLayer LayerTable::TRANSPARENT_SELECTION_LAYER{"SelectedBrickT"};
RenderingLayer LayerTable::EOP_UI_LAYER{"EopBakedUI"};
RenderingLayer LayerTable::EOP_LAYER{"Eop"};
RenderingLayer LayerTable::EOP_OPAQUE_LAYER{"Eop"};
RenderingLayer LayerTable::EOP_TRANSPARENT_LAYER{"EopTransparent"};
RenderingLayer LayerTable::ONBOARDING_LAYER{"OnboardingBkg"};
RenderingLayer LayerTable::ONBOARDING_UI_LAYER{"Onboarding"};
RenderingLayer LayerTable::SPECIAL_LAYER{"Special"};
RenderingLayer LayerTable::SHADOW_BASE_LAYER{"ShadowBase"};
RenderingLayer LayerTable::EOP_BACKGROUND_LAYER{"EopBkg"};
RenderingLayer LayerTable::GHOST_TRANSPARENT_LAYER{"GhostTransparent"};
RenderingLayer LayerTable::SNAPSHOT_LAYER{"Snapshot"};
RenderingLayer LayerTable::SNAPSHOT_TRANSPARENT_LAYER{"SnapshotTransparent"};
RenderingLayer LayerTable::INVISIBLE_LAYER{"INVISIBLE"};
RenderingLayer LayerTable::TOP_LINE_LAYER{"LinesNoDepth"};
RenderingLayer LayerTable::TOP_BILLBOARD_LAYER{"BillboardNoDepth"};

void SceneLayers::NameEngineLayers() {
    // "DefaultTransparent" and "Opaque" are left out on purpose: they then take the first free numbers, 1 and 2.
    static constexpr const char* Names[] = {"Default",
                                            "Avatar",
                                            "TransparentFX",
                                            "AvatarPicker",
                                            "DefaultDepthPeeling",
                                            "UI",
                                            "TransparentBrick",
                                            "GhostBrick",
                                            "Arrows",
                                            "SelectedBrickO",
                                            "SelectedBrickT",
                                            "EopBakedUI",
                                            "Eop",
                                            "EopTransparent",
                                            "OnboardingBkg",
                                            "Onboarding",
                                            "Special",
                                            "ShadowBase",
                                            "EopBkg",
                                            "GhostTransparent",
                                            "Snapshot",
                                            "SnapshotTransparent",
                                            "INVISIBLE",
                                            "LinesNoDepth",
                                            "BillboardNoDepth"};
    // The position in the list is the layer number: "TransparentBrick" gets 6. An insertion shifts
    // every later name and must stay in step with the constants in SceneLayers.
    for (int layer = 0; layer < std::ssize(Names); ++layer) Layers::SetName(layer, Names[layer]);
}

RenderingLayer::RenderingLayer(std::string layerName) : name(std::move(layerName)) { layerList.push_back(this); }
RenderingLayer::~RenderingLayer() { std::erase(layerList, this); }

void RenderingLayer::ForEachLayer(const LayerFunction& layerFunction) {
    // Walks a copy, so a callback that creates a layer does not invalidate the loop. A callback
    // must not destroy a layer that is still to be visited.
    for (RenderingLayer* layer : std::vector(layerList)) layerFunction(*layer);
}

int RenderingLayer::GetMask() const {
    // A layer created after the table was built gains nothing from this call, which then returns
    // at once.
    if (_mask < 0) LayerTable::PrepareLayers();
    return _mask;
}

void RenderingLayers::PrepareLayers() {
    const auto assign = [this](const std::string& name, int number) {
        _layers[number] = name;
        _layerData.emplace(name, number);
    };
    std::erase(_names, "");
    // Names the engine knows claim their numbers first. In a single pass, a new name could take a
    // number that belongs to a known name further down the list.
    for (const std::string& name : _names) {
        if (const int number = Layers::Find(name); number >= 0) assign(name, number);
    }

    // A number counts as taken only if a registered name holds it, so the engine's own name for a
    // layer does not reserve it. With "Default" on 0, the search starts handing out at 1 if no
    // registered name holds that.
    int free = 0;
    for (const std::string& name : _names) {
        // Skips names numbered above as well as repeats, such as the second "Opaque".
        if (_layerData.contains(name)) continue;
        while (free < MAX_LAYERS && !_layers[free].empty()) ++free;
        if (free == MAX_LAYERS) {
            PLIXLogger::LogError(ZoruvAROLogCategories::Rendering, "Maximum number of layers exceeded");
            // The names left over stay without a number, and GetLayer reports them as MAX_LAYERS +
            // 1.
            return;
        }
        assign(name, free);
    }
}

int RenderingLayers::GetLayer(const std::string& name) const {
    const auto entry = _layerData.find(name);
    // The fallback is positive, so GetMask does not take the layer for an unresolved one and ask
    // again.
    return entry != _layerData.end() ? entry->second : MAX_LAYERS + 1;
}

std::array<std::string, RenderingLayers::MAX_LAYERS> RenderingLayers::GetSupportedLayers() const {
    // The placeholders go into a copy, because an empty entry in `_layers` is what marks a number
    // as free.
    auto names = _layers;
    for (int number = 0; number < MAX_LAYERS; ++number) {
        if (names[number].empty()) names[number] = "--unused_" + std::to_string(number);
    }
    return names;
}

void LayerTable::PrepareLayers() {
    if (renderingLayers) return;
    // The order matters: the engine's names must be set before numbers are looked up by name, and
    // every layer must be added before any number is handed out.
    SceneLayers::NameEngineLayers();
    RenderingLayers& table = renderingLayers.emplace();
    RenderingLayer::ForEachLayer([&](RenderingLayer& layer) { table.AddLayer(layer.name); });
    table.PrepareLayers();
    RenderingLayer::ForEachLayer([&](RenderingLayer& layer) { layer._mask = table.GetLayer(layer.name); });
}

std::array<std::string, RenderingLayers::MAX_LAYERS> LayerTable::GetSupportedLayers() {
    PrepareLayers();
    return renderingLayers->GetSupportedLayers();
}

}  // namespace PLIX::ZoruvARO
