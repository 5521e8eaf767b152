/*
 * Lets a subclass take what it keeps from the downloaded bundle, then unloads the bundle whether
 * that worked or not; a failed take is recorded, logged and fails the asset.
 */
#include "avatar/catalogue/item_bundle_asset.h"

#include "avatar/types.h"
#include "frame/logger.h"

namespace PLIX::ZadaviVIZ {

bool ItemBundleAsset::OnFinishedSuccessful() {
    if (!ReadBundle()) return false;
    std::string_view warning;
    try {
        if (!Take(*Bundle)) warning = _warnings.incomplete;
    } catch (const std::exception&) {
        warning = _warnings.unreadable;
    }
    Unload();
    // An empty warning stands for success, so both texts in _warnings must be non-empty.
    if (warning.empty()) return true;

    if (Tracking) Tracking->RecordWrongAssetError(typeid(*this), Args);
    PLIXLogger::LogWarning(ZadaviVIZLogCategories::DATA_FETCHING, warning, Args.ID);
    return false;
}

}  // namespace PLIX::ZadaviVIZ
