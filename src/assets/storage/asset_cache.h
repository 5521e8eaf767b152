#pragma once

#include "assets/bundles/bundle_asset.h"
#include "assets/providers/asset_provider.h"
#include "engine/io/resources.h"

namespace PLIX::ZoruvARO {

/// Lets every model share one asset for each bundle, and one object for each resource or made material.
/// Everything is kept by its exact type.
class AssetCache {
public:
    /// One asset for each description, new from the provider when the cache has none. Nothing is scheduled.
    /// Throws when the provider cannot make one.
    template <std::derived_from<BundleAsset> T>
    static std::vector<std::shared_ptr<T>> GetAddBundleAssets(AssetProvider& provider,
                                                              const std::vector<BundleDescription>& descriptions) {
        std::vector<std::shared_ptr<T>> assets;
        assets.reserve(descriptions.size());
        for (const BundleDescription& description : descriptions) {
            assets.push_back(std::static_pointer_cast<T>(GetAddBundleAsset(typeid(T), provider, description)));
        }
        return assets;
    }

    /// The key is the id, "_" and the revision. False, with a warning, when it is taken.
    template <std::derived_from<BundleAsset> T>
    static bool AddBundleAsset(std::shared_ptr<T> asset, const std::string& key) {
        return AddBundleAsset(typeid(T), std::move(asset), key);
    }

    template <std::derived_from<BundleAsset> T>
    static std::shared_ptr<T> GetBundleAsset(const std::string& key) {
        return std::static_pointer_cast<T>(GetBundleAsset(typeid(T), key));
    }

    /// Null when the resources folder has no such thing either.
    template <class T>
    static std::shared_ptr<T> GetAddResource(const std::string& path) {
        if (auto cached = GetResource<T>(path)) return cached;
        auto resource = Resources::Load<T>(path);
        if (resource) AddResource(resource, path);
        return resource;
    }

    template <class T>
    static std::shared_ptr<T> GetResource(const std::string& path) {
        return std::static_pointer_cast<T>(GetResource(typeid(T), path));
    }

    /// False when the path is taken.
    template <class T>
    static bool AddResource(std::shared_ptr<T> resource, const std::string& path) {
        return AddResource(typeid(T), std::move(resource), path);
    }

    static void ClearCache(bool unloadAllDraftResources);
    /// Lets go of the materials whose reference count has come down to 0.
    static void PruneMaterialsCache();

    static void PrintCache();
    static void PrintResourceCache();

private:
    using BundleAssetPtr = std::shared_ptr<BundleAsset>;

    static BundleAssetPtr GetAddBundleAsset(std::type_index type, AssetProvider& provider,
                                            const BundleDescription& description);
    static bool AddBundleAsset(std::type_index type, BundleAssetPtr asset, const std::string& key);
    static BundleAssetPtr GetBundleAsset(std::type_index type, const std::string& key);
    static std::shared_ptr<void> GetResource(std::type_index type, const std::string& path);
    static bool AddResource(std::type_index type, std::shared_ptr<void> resource, const std::string& path);
};

}  // namespace PLIX::ZoruvARO
