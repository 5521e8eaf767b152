#pragma once

#include "assets/providers/asset_provider.h"

// Each of these builds one kind of asset for any load method.
namespace PLIX::ZoruvARO {

namespace BaseBundleAssetProviderHelper {
/// Brick geometry, compound decorations, sticker sheets and videos. With FILESYSTEM a bundle is the file named by
/// its id in its kind's folder under "OfflineFiles".
std::shared_ptr<BundleAsset> GetAsset(std::type_index type, const BundleDescription& description,
                                      std::shared_ptr<ICacheManifest> manifest, LoadMethod method,
                                      const BaseEndpoints& endpoints, bool useRevisions);
}  // namespace BaseBundleAssetProviderHelper

namespace BaseConfigurationProviderHelper {
std::shared_ptr<JsonAsset> GetAsset(const std::string& text, const std::string& path, LoadMethod method,
                                    WebBackend backend, const BaseEndpoints& endpoints);
}

namespace BaseManifestProviderHelper {
/// From the web for every method but NONE.
std::shared_ptr<XmlAsset> GetAsset(const std::string& text, LoadMethod method, const BaseEndpoints& endpoints);
}  // namespace BaseManifestProviderHelper

namespace BldxAssetProviderHelper {
std::shared_ptr<XmlAsset> GetAsset(const std::string& address, LoadMethod method);
}

}  // namespace PLIX::ZoruvARO
