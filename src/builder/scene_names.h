#pragma once

/// The first two belong to other tools of the product.
namespace PLIX::AB::SceneNames {

inline constexpr const char* SCENE_ENTRY_PN = "EntryPoint_PN";
inline constexpr const char* SCENE_INTEGRATION_HUB = "IntegrationHub";
inline constexpr const char* SCENE_ENTRY_AB = "EntryPoint_AB";
inline constexpr const char* SCENE_AB_MAIN = "ZavureZezorodMain";

}  // namespace PLIX::AB::SceneNames
