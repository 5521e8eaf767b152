/*
 * Fetches the cloth settings of a cape design and puts them on a built model. PopulateDataEntities
 * adds a CapeClothAsset to the draft's downloads, Take reads the settings from the bundle, and
 * ApplyClothToEquippedItem uses them once they are there.
 */
#include "avatar/catalogue/cape_item_draft.h"

#include "assets/storage/asset_cache.h"
#include "engine/bundles/bundle.h"
#include "engine/graphics/renderer.h"

namespace PLIX::ZadaviVIZ {

CapeClothAsset::CapeClothAsset(AssetArgs args, std::shared_ptr<Kiro::Bundle> bundle)
    : ItemBundleAsset(
          std::move(args), std::move(bundle),
          {"Can't load required data from CapeClothAsset ID '{0}'", "CapeClothAsset '{0}' failed postprocessing"}) {
    // Called from this body because a virtual call made while the base is being constructed would
    // not reach this class's Take.
    ReadBundleInHand();
}

Kiro::Bundle::Contents CapeClothAsset::Contents() const {
    // Only the first object is read: the cloth node.
    return {{{Kiro::Bundle::Kind::Object, Kiro::Bundle::Contents::Which::First, BundleBounds::Shape}},
            BundleBounds::Shape};
}

bool CapeClothAsset::Take(const Kiro::Bundle& bundle) {
    const auto objects = bundle.LoadAllObjects();
    const auto extras = objects.empty() ? nullptr : objects.front()->GetComponent<NodeExtras>();
    // Assigned on failure too, so settings from an earlier read don't outlive a bundle that has
    // none.
    CapeCloth = extras ? ClothSettings::FromExtras(extras->json) : std::nullopt;
    return CapeCloth.has_value();
}

void CapeClothAsset::UnloadResources() {
    CapeCloth.reset();
    Status = EntityStatus::Init;
}

CapeItemDraft::CapeItemDraft(std::string id, AvatarType figureType, std::string imagePath,
                             const std::shared_ptr<AvatarBaseAssetProvider>& provider, bool downloadClothConstraints,
                             bool optionalClothConstraints)
    : ItemDraft(std::move(id), ZadaviVIZ::ItemType::Cape, figureType, std::move(imagePath), provider),
      _downloadClothConstraints(downloadClothConstraints),
      _optionalClothConstraints(optionalClothConstraints) {}

Ref<Cloth> CapeItemDraft::ApplyClothToEquippedItem(const SceneObject& model) const {
    const auto asset = ClothAsset();
    if (!asset || !asset->CapeCloth) return {};
    for (const auto& renderer : model.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        // The first renderer with this name gets the cloth and ends the search; hidden ones count
        // as well.
        if (renderer->Name() == "Shell") return renderer->Owner().AddComponent<Cloth>(*asset->CapeCloth);
    }
    return {};
}

void CapeItemDraft::PopulateDataEntities() {
    ItemDraft::PopulateDataEntities();
    // The id below reads the first brick, so a draft without a first part stops here.
    if (!_downloadClothConstraints || !FirstPart()) return;

    // Design 500 gives the id "capecloth.500".
    const std::string id = "capecloth." + std::to_string(Model->Bricks.front()->Design.Id);
    const auto asset = AssetCache::GetAddBundleAssets<CapeClothAsset>(*assetProvider, {{id}}).front();
    asset->Optional = _optionalClothConstraints;
    dataEntities->push_back(asset);
}

}  // namespace PLIX::ZadaviVIZ
