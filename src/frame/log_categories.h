/*
 * Names the categories that log calls pass to the logger, so that callers share one spelling. Each
 * value is "ZoruvARO." followed by the constant's own name, and a new one should keep to that.
 * KiroLogHandler::LogFormat looks for the same prefix after "] PLIX." to recognise lines that the
 * back-end has handled already, so the prefix should not be changed here alone.
 */
#pragma once

#include <string_view>

#include "frame/namespaces.h"

/// The log categories of the asset, model and rendering libraries.
namespace PLIX::ZoruvAROLogCategories {

inline constexpr std::string_view RequestOperator = "ZoruvARO.RequestOperator";
inline constexpr std::string_view Exporters = "ZoruvARO.Exporters";
// This value also begins those of AssetCache, AssetFactory and AssetBundleTest, so a filter that
// matches by prefix takes in all four.
inline constexpr std::string_view Asset = "ZoruvARO.Asset";
inline constexpr std::string_view AssetCache = "ZoruvARO.AssetCache";
inline constexpr std::string_view AssetFactory = "ZoruvARO.AssetFactory";
inline constexpr std::string_view BrickGeometryAsset = "ZoruvARO.BrickGeometryAsset";
inline constexpr std::string_view BundleAsset = "ZoruvARO.BundleAsset";
inline constexpr std::string_view CompoundDecorationAsset = "ZoruvARO.CompoundDecorationAsset";
inline constexpr std::string_view DecorationAsset = "ZoruvARO.DecorationAsset";
inline constexpr std::string_view JsonAsset = "ZoruvARO.JsonAsset";
inline constexpr std::string_view MaterialLibraryAsset = "ZoruvARO.MaterialLibraryAsset";
inline constexpr std::string_view StickerSheetAsset = "ZoruvARO.StickerSheetAsset";
// Also the beginning of ModelGenerator, ModelGeneratorService and ModelExporter, with the same
// effect on a prefix filter.
inline constexpr std::string_view Model = "ZoruvARO.Model";
inline constexpr std::string_view Rendering = "ZoruvARO.Rendering";
inline constexpr std::string_view ModelGenerator = "ZoruvARO.ModelGenerator";
inline constexpr std::string_view PopupGUIBase = "ZoruvARO.PopupGUIBase";
inline constexpr std::string_view Providers = "ZoruvARO.Providers";
inline constexpr std::string_view Storage = "ZoruvARO.Storage";
inline constexpr std::string_view CompoundEntityTracker = "ZoruvARO.CompoundEntityTracker";
inline constexpr std::string_view MaterialReferenceCounter = "ZoruvARO.MaterialReferenceCounter";
inline constexpr std::string_view TextureDiskCache = "ZoruvARO.TextureDiskCache";
inline constexpr std::string_view AudioUtils = "ZoruvARO.AudioUtils";
inline constexpr std::string_view Entities = "ZoruvARO.Entities";
inline constexpr std::string_view FileSerializer = "ZoruvARO.FileSerializer";
// Inside PLIX the bare names Utils and AudioUtils mean namespaces, so callers write
// ZoruvAROLogCategories:: in front of these two.
inline constexpr std::string_view Utils = "ZoruvARO.Utils";
inline constexpr std::string_view KeyValueStoreSerializer = "ZoruvARO.KeyValueStoreSerializer";
inline constexpr std::string_view RESTHelper = "ZoruvARO.RESTHelper";
inline constexpr std::string_view ModelExporter = "ZoruvARO.ModelExporter";
inline constexpr std::string_view ModelGeneratorService = "ZoruvARO.ModelGeneratorService";
inline constexpr std::string_view AssetBundleTest = "ZoruvARO.AssetBundleTest";
inline constexpr std::string_view Generic = "ZoruvARO.Generic";
inline constexpr std::string_view Tester = "ZoruvARO.Tester";

}  // namespace PLIX::ZoruvAROLogCategories
