#pragma once

#include "assets/entities/asset.h"
#include "assets/entities/compound_entity.h"
#include "qorlib/model.h"

namespace PLIX::ZoruvARO {

class StickerSheetAsset;

/// Loads the bundles of one brick: the geometry of its parts, and its decorations. Any failure stops the rest.
class BrickDraft : public CompoundEntity {
public:
    const std::shared_ptr<QORLib::Brick> Brick;

    BrickDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::Brick> brick);
    /// Complete at once, with bundles that the caller already has.
    BrickDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::Brick> brick, EntityList entities);

    float Progress() const override;

protected:
    void PopulateBaseEntities() override { baseEntities.emplace(); }
    void ReadRecipe() override {}
    void PopulateDataEntities() override;
};

/// Loads a sticker's sheet, then takes from it the die cut, the sticker as it lies on the model, and the image.
class StickerDraft final : public BrickDraft {
public:
    static inline std::shared_ptr<IContentChecker> ContentChecker;

    std::string StickerNumber;  ///< Within the sheet; known once the sheet has loaded.

    StickerDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<StickerSheetAsset> sheet,
                 std::shared_ptr<QORLib::Brick> brick);
    StickerDraft(std::shared_ptr<AssetProvider> provider, BundleDescription sheetId,
                 std::shared_ptr<QORLib::Brick> brick);

    float Progress() const override;

    const std::string& GetStickerSheetId() const;
    /// False when the sheet has no rotations at all. `angle` changes only when it has one for this sticker.
    bool GetLocalRotation(const std::string& sheetId, const std::string& stickerNumber, float& angle) const;

private:
    void PopulateBaseEntities() override;
    void ReadRecipe() override;
    void PopulateDataEntities() override;

    void ReportMissing(std::string_view what, std::string_view name) const;

    std::shared_ptr<StickerSheetAsset> _stickerSheet;
    BundleDescription _stickerSheetId;
};

struct BrickInfo {
    std::shared_ptr<QORLib::Brick> brick;
    std::shared_ptr<BrickDraft> draft;
};

/// Lets equal bricks share a draft while one model's drafts are being made. Empty at all other times.
namespace BrickStore {

/// A tag that is taken keeps its draft.
void AddBrickDraft(const std::string& tag, std::shared_ptr<BrickDraft> draft);
/// Null for an unknown tag.
std::shared_ptr<BrickDraft> GetBrickDraft(const std::string& tag);
void ClearStore();

}  // namespace BrickStore

}  // namespace PLIX::ZoruvARO
