#pragma once

#include "avatar/catalogue/item_bundle_asset.h"
#include "avatar/catalogue/item_draft.h"
#include "engine/physics/cloth.h"

namespace PLIX::ZadaviVIZ {

/// How the cloth of one cape design behaves.
class CapeClothAsset : public ItemBundleAsset {
public:
    std::optional<ClothSettings> CapeCloth;

    CapeClothAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle);

    void UnloadResources() override;

private:
    bool Take(const Kiro::Bundle& bundle) override;
    Kiro::Bundle::Contents Contents() const override;
};

/// A cape: also downloads its cloth settings.
class CapeItemDraft : public ItemDraft {
public:
    CapeItemDraft(std::string id, AvatarType figureType, std::string imagePath,
                  const std::shared_ptr<AvatarBaseAssetProvider>& provider, bool downloadClothConstraints,
                  bool optionalClothConstraints);

    std::shared_ptr<CapeClothAsset> ClothAsset() const { return LastDataEntity<CapeClothAsset>(); }
    /// Gives the built model's "Shell" a cloth with the downloaded settings. Empty without either.
    Ref<Cloth> ApplyClothToEquippedItem(const SceneObject& model) const;

private:
    void PopulateDataEntities() override;

    bool _downloadClothConstraints;
    bool _optionalClothConstraints;
};

}  // namespace PLIX::ZadaviVIZ
