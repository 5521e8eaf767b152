/*
 * Keeps one table of 32 layer names and turns names into indices and masks by searching it.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>

namespace Kiro::Layers {

namespace {
auto& Names() {
    static std::array<std::string, Count> names{"Default", "", "", "", "", "UI"};
    return names;
}
}  // namespace

LayerMask MaskOf(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (const std::string_view name : names) mask |= MaskOf(Find(name));
    return mask;
}

// Throws std::out_of_range outside 0 to 31.
void SetName(int layer, std::string name) { Names().at(layer) = std::move(name); }

const std::string& NameOf(int layer) { return Names().at(layer); }

int Find(std::string_view name) {
    const auto found = std::ranges::find(Names(), name);
    // Unnamed layers hold empty strings, so an empty name would otherwise find layer 1.
    return name.empty() || found == Names().end() ? -1 : int(found - Names().begin());
}

}  // namespace Kiro::Layers
