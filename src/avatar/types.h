#pragma once

#include <string_view>

#include "frame/namespaces.h"
#include "skinning/voxels/voxelization_log.h"

namespace PLIX::ZadaviVIZ {

/// The slot that an item fills. The names are part of the catalogue and outfit formats.
enum class ItemType {
    Undefined,
    HairAccessory,
    HeadAccessory,
    Head,
    NeckAccessory,
    Cape,
    Torso,
    Waist,
    HandAccessory,
    Legs
};

/// A Universal item fits both figures.
enum class AvatarType { Undefined, Universal, Brickling, Puppet };

namespace ZadaviVIZLogCategories {
inline constexpr std::string_view GENERIC = "ZadaviVIZ.Generic";
inline constexpr std::string_view ANIMATION = "ZadaviVIZ.Animation";
inline constexpr std::string_view VOXELIZATION = Building::Brickification::VoxelizationLog;
inline constexpr std::string_view AVATAR_BUILDING = "ZadaviVIZ.AvatarBuilding";
inline constexpr std::string_view SOUND = "ZadaviVIZ.Sound";
inline constexpr std::string_view DATA_FETCHING = "ZadaviVIZ.DataFetching";
}  // namespace ZadaviVIZLogCategories

}  // namespace PLIX::ZadaviVIZ
