#pragma once

#include <span>

#include "avatar/catalogue/item_draft.h"
#include "avatar/catalogue/outfit_records.h"
#include "frame/node.h"

namespace PLIX::ZadaviVIZ {

enum class OutfitState { NotValidated, Corrupted, MissingItems, Unsupported, Valid };

struct OutfitItemInfo {
    ItemDraftPtr ItemDraft;  ///< Null when the catalogue lacks the item.
    int FieldID = 0;
};

/// One avatar as the user keeps it, and the entity that downloads its thumbnail and then all its items.
class OutfitDraft : public AvatarDraftObject {
public:
    using ProviderPtr = std::shared_ptr<AvatarBaseAssetProvider>;

    OutfitState State = OutfitState::NotValidated;
    Node<OutfitItemInfo>::Ptr OutfitItemTree;  ///< Rooted at the torso.
    std::string Name;
    std::string OutfitSkinMat;
    bool UserOutfit = true;  ///< As opposed to a preset that every user is offered.
    bool IsSaved = true;
    /// The outfit object that it was made from; empty for one from the wardrobe.
    std::string OutfitJson;
    BackendOutfitDraft outfitDraftModel;

    /// From the wardrobe. It counts as Valid, and its tree is read during its first download.
    OutfitDraft(const ProviderPtr& provider, std::string id, AvatarType figureType, std::int64_t timeStamp,
                BackendOutfitDraft record, std::string imagePath, bool userOutfit);
    /// From an edited avatar's outfit object, bare or wrapped. The caller sets the state.
    OutfitDraft(const ProviderPtr& provider, std::string id, AvatarType figureType, std::int64_t timeStamp,
                std::string outfitJson, std::string imagePath, bool userOutfit);
    /// A torso, legs, a head and something to wear on it, at random from the user's items.
    /// Without a candidate for one of the first three it is MissingItems.
    OutfitDraft(const ProviderPtr& provider, AvatarType figureType, std::string name,
                std::span<const std::string> skinColors);
    /// From any text, which is validated.
    OutfitDraft(const ProviderPtr& provider, std::string id, std::string outfitJson);

    /// The outfit object of the tree, under the outfit's own name unless another is given.
    std::string GenerateOutfitJsonFromItemInfoHierarchy(const std::string& name = {}) const;
    std::string GetOutfitJsonForShareAvatar() const { return outfitDraftModel.ToTypedRecord(); }

    /// Checks every item against the catalogue and sets State.
    void Validate();
    /// Builds OutfitItemTree. An item that is not in the catalogue, or has no model, changes State.
    void ReadRecipe() override;
    void LoadOutfitData(bool readRecipe);

    /// Depth first, with a null for each missing item.
    std::vector<ItemDraftPtr> GetItemDrafts() const;
    bool HasItemName(std::string_view name) const;
    void SetItemDraftsState(EntityStatus status);
    /// Readies it for another download, which keeps the tree if that had been read.
    void Reset();
    /// Makes the next download fetch whatever has been unloaded since the last one.
    void ForgetUnloadedItems();

    std::shared_ptr<TextureAsset> Thumbnail() const override;
    void SetThumbnail(std::shared_ptr<TextureAsset> thumbnail) override {
        baseEntities->front() = std::move(thumbnail);
    }
    void CreateThumbnail(bool force) override;

private:
    void PopulateBaseEntities() override;
    void PopulateDataEntities() override;

    void Adopt(BackendOutfitDraft record);
    Node<OutfitItemInfo>::Ptr ReadNode(const BackendOutfitItem& item);
    void ValidateItem(const BackendOutfitItem& item);
};

using OutfitDraftPtr = std::shared_ptr<OutfitDraft>;

}  // namespace PLIX::ZadaviVIZ
