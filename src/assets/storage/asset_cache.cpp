/*
 * Holds two process-wide maps, one of bundle assets and one of resources, each sorted first by
 * type and then by name. The typed templates of the header cast to and from the untyped functions
 * here, so the type given on storing must be the type asked for later. An entry is a shared owner:
 * removing it destroys the object only if nobody else holds it.
 */
#include "assets/storage/asset_cache.h"

#include <map>

#include "assets/storage/material_reference_counter.h"
#include "engine/graphics/material.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::AssetCache;

template <class T>
using ByTypeAndName = std::map<std::type_index, std::map<std::string, std::shared_ptr<T>>>;

// Never destroyed: what they hold must not be torn down after the engine's own statics have gone.
auto& AssetBundleCache = *new ByTypeAndName<BundleAsset>;
// A shared_ptr<void> keeps the deleter it was made with, so resources of different types can lie
// in one map and still be destroyed correctly.
auto& ResourceCache = *new ByTypeAndName<void>;

template <class T>
std::shared_ptr<T> Find(ByTypeAndName<T>& cache, std::type_index type, const std::string& name) {
    // The index operator adds an empty inner map for a type not seen before, which is why the
    // cache is not const. An unknown name adds nothing and gives null.
    const auto& entries = cache[type];
    const auto found = entries.find(name);
    return found != entries.end() ? found->second : nullptr;
}

}  // namespace

std::shared_ptr<BundleAsset> AssetCache::GetAddBundleAsset(std::type_index type, AssetProvider& provider,
                                                           const BundleDescription& description) {
    // The id "3001" with revision "7" gives "3001_7", and with an empty revision "3001_".
    const std::string key = description.id + "_" + description.revision;
    if (auto cached = GetBundleAsset(type, key)) return cached;

    auto asset = provider.MakeBundleAsset(type, description, provider.UseBrickRevisions);
    // A provider may return null instead of throwing. The error stops that here, before the null
    // could be stored and handed out as a cached asset.
    if (!asset) {
        PLIXLogger::LogError<NotSupportedError>(Category, "The provider has no way to load the {0} '{1}'",
                                                ShortTypeName(type), description.id);
    }
    AddBundleAsset(type, asset, key);
    return asset;
}

bool AssetCache::AddBundleAsset(std::type_index type, BundleAssetPtr asset, const std::string& key) {
    // try_emplace leaves an existing entry in place, so the first asset under a key wins and
    // models that share it are not split.
    const bool added = AssetBundleCache[type].try_emplace(key, std::move(asset)).second;
    if (!added) PLIXLogger::LogWarning(Category, "Trying to add duplicate assets to cache");
    return added;
}

std::shared_ptr<BundleAsset> AssetCache::GetBundleAsset(std::type_index type, const std::string& key) {
    return Find(AssetBundleCache, type, key);
}

std::shared_ptr<void> AssetCache::GetResource(std::type_index type, const std::string& path) {
    return Find(ResourceCache, type, path);
}

bool AssetCache::AddResource(std::type_index type, std::shared_ptr<void> resource, const std::string& path) {
    // Like a bundle asset, the first resource under a path stays; here the refusal is reported by
    // the result alone, without a warning.
    return ResourceCache[type].try_emplace(path, std::move(resource)).second;
}

void AssetCache::ClearCache(bool unloadAllDraftResources) {
    // The exchange empties the cache before any asset unloads, so a call back into the cache
    // cannot disturb the map being walked. The old map lives until the loop ends. Assets still
    // held by a model outlive it, but with unloadAllDraftResources they have been told to unload.
    for (const auto& [type, assets] : std::exchange(AssetBundleCache, {})) {
        for (const auto& [key, asset] : assets) {
            if (unloadAllDraftResources) asset->UnloadResources();
        }
    }
    ResourceCache.clear();
}

void AssetCache::PruneMaterialsCache() {
    // The key of the entry is the name under which the counter knows the material. Only entries
    // stored as exactly Material are looked at, and a material still held elsewhere lives on
    // outside the cache.
    std::erase_if(ResourceCache[typeid(Material)],
                  [](const auto& entry) { return MaterialReferenceCounter::GetRefCount(entry.first) == 0; });
}

void AssetCache::PrintCache() {
    PLIXLogger::LogDebug(Category, ">> START Printing 'BundleAsset' Cache");
    // Names come out sorted within a type, but the order of the types follows std::type_index and
    // may differ between runs.
    for (const auto& [type, assets] : AssetBundleCache) {
        for (const auto& [key, asset] : assets) {
            PLIXLogger::LogDebug(Category, "BundleAsset Entry with: TYPE -> {0}   NAME -> {1}   Status-> {2}",
                                 FullTypeName(type), key, ToString(asset->Status));
        }
    }
    PLIXLogger::LogDebug(Category, "<< END Printing 'BundleAsset' Cache");
}

void AssetCache::PrintResourceCache() {
    PLIXLogger::LogDebug(Category, ">> START Printing Asset Resource");
    for (const auto& [type, resources] : ResourceCache) {
        for (const auto& [path, resource] : resources) {
            PLIXLogger::LogDebug(Category, "ASSET ENTRY TYPE -> {0}   NAME -> {1}", FullTypeName(type), path);
        }
    }
    PLIXLogger::LogDebug(Category, "<< END Printing Asset Resource");
}

}  // namespace PLIX::ZoruvARO
