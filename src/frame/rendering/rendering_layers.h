#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/layers.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// The engine layers that are not the renderer's own. The first two deliberately share their number with a rendering
/// layer, because whatever is put on them must still be drawn.
namespace SceneLayers {

inline constexpr int Avatar = 1;         ///< Also DEFAULT_TRANSPARENT_LAYER: on screen, but not in snapshots.
inline constexpr int TransparentFX = 2;  ///< Faces. Also OPAQUE_LAYER.
inline constexpr int AvatarPicker = 3;   ///< The colliders that taps in the wardrobe hit.
/// From here up, collision tests borrow one layer for the colliders of each item.
inline constexpr int FirstCollisionTest = 20;

/// Gives the engine the names of all the application's layers. LayerTable does so before it resolves.
void NameEngineLayers();

}  // namespace SceneLayers

/// A layer known by name, which converts to its engine layer number.
class RenderingLayer {
public:
    using LayerFunction = std::function<void(RenderingLayer&)>;

    /// Only layers that exist when the table is first resolved get a number; later ones keep -1.
    RenderingLayer(std::string name);
    RenderingLayer(const RenderingLayer&) = delete;
    ~RenderingLayer();

    static void ForEachLayer(const LayerFunction& layerFunction);

    /// The layer's number, not a bit mask.
    int GetMask() const;
    operator int() const { return GetMask(); }
    /// This layer alone, as a culling mask.
    LayerMask Bit() const { return Layers::MaskOf(GetMask()); }

    const std::string name;

private:
    friend struct LayerTable;

    int _mask = -1;
};

/// Hands out layer numbers: a name that the engine knows keeps its number, the others take the lowest free ones.
class RenderingLayers {
public:
    static constexpr int MAX_LAYERS = Layers::Count;

    void AddLayer(std::string name) { _names.push_back(std::move(name)); }
    void PrepareLayers();
    /// MAX_LAYERS + 1 for a name that has no number.
    int GetLayer(const std::string& name) const;
    /// By number; "--unused_n" where there is none.
    std::array<std::string, MAX_LAYERS> GetSupportedLayers() const;

private:
    std::vector<std::string> _names;
    std::array<std::string, MAX_LAYERS> _layers;
    std::map<std::string, int> _layerData;
};

/// The layers that passes draw. Bricks are put on them long before anything renders, so the table lives down here,
/// and RenderingManager inherits it.
struct LayerTable {
    static RenderingLayer DEFAULT_LAYER, DEFAULT_TRANSPARENT_LAYER, DEFAULT_DP_LAYER, BACKGROUND_LAYER, OPAQUE_LAYER,
        TRANSPARENT_LAYER, GHOST_LAYER, ARROW_LAYER, OPAQUE_SELECTION_LAYER, TRANSPARENT_SELECTION_LAYER, EOP_UI_LAYER,
        EOP_LAYER, EOP_OPAQUE_LAYER, EOP_TRANSPARENT_LAYER, ONBOARDING_LAYER, ONBOARDING_UI_LAYER, SPECIAL_LAYER,
        SHADOW_BASE_LAYER, EOP_BACKGROUND_LAYER, GHOST_TRANSPARENT_LAYER, SNAPSHOT_LAYER, SNAPSHOT_TRANSPARENT_LAYER,
        INVISIBLE_LAYER, TOP_LINE_LAYER, TOP_BILLBOARD_LAYER;

    /// Resolves every layer, once for the process. The first use of any layer number does this.
    static void PrepareLayers();
    static std::array<std::string, RenderingLayers::MAX_LAYERS> GetSupportedLayers();
};

}  // namespace PLIX::ZoruvARO
