/*
 * Names the builder's log channels as compile-time string views, which the outfit workflows pass
 * as the first argument of a PLIXLogger call. Being inline, they can be included anywhere without
 * duplicate definitions.
 */
#pragma once

#include <string_view>

namespace PLIX::AB::ZavureZezorodLogCategories {

inline constexpr std::string_view GENERIC = "ZavureZezorod.Generic";
inline constexpr std::string_view POSE_GENERATION = "ZavureZezorod.PoseGeneration";
inline constexpr std::string_view SOUND = "ZavureZezorod.Sound";
inline constexpr std::string_view UI = "ZavureZezorod.UI";
inline constexpr std::string_view DATA = "ZavureZezorod.Data";
inline constexpr std::string_view ITEMS = "ZavureZezorod.Items";
inline constexpr std::string_view OUTFITS = "ZavureZezorod.Outfits";
inline constexpr std::string_view AR = "ZavureZezorod.AR";

}  // namespace PLIX::AB::ZavureZezorodLogCategories
