#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Kiro {

/// One bit for each of the 32 layers.
using LayerMask = std::uint32_t;

/// Every object is on one layer; cameras and physics queries pick by mask. Layer 0 is "Default" and 5 is "UI".
namespace Layers {

inline constexpr int Count = 32;
inline constexpr int Default = 0;
inline constexpr int Interface = 5;
inline constexpr LayerMask Everything = ~LayerMask(0);

constexpr LayerMask MaskOf(int layer) { return layer >= 0 && layer < Count ? LayerMask(1) << layer : 0; }
/// Unknown names add nothing.
LayerMask MaskOf(std::initializer_list<std::string_view> names);

void SetName(int layer, std::string name);
/// Empty for a layer that has no name.
const std::string& NameOf(int layer);
/// -1 when no layer has this name.
int Find(std::string_view name);

}  // namespace Layers

}  // namespace Kiro
