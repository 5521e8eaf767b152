#pragma once

#include "assets/bundles/bundle_asset.h"

namespace PLIX::ZadaviVIZ {

/// A bundle that an item brings besides its bricks. Unusable contents are warned about and fail the asset.
class ItemBundleAsset : public BundleAsset {
protected:
    /// Both have a place for the asset's id.
    struct Warnings {
        std::string_view incomplete, unreadable;
    };

    ItemBundleAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle, Warnings warnings)
        : BundleAsset(std::move(args), std::move(bundle)), _warnings(warnings) {}

    /// Takes what the asset keeps. False when something is missing.
    virtual bool Take(const Kiro::Bundle& bundle) = 0;

private:
    bool OnFinishedSuccessful() final;

    Warnings _warnings;
};

}  // namespace PLIX::ZadaviVIZ
