#pragma once

#include "model/drafts/brick_draft.h"
#include "qorlib/building_instruction.h"

namespace PLIX::ZoruvARO {

enum class ModelErrorLoadCode {
    None = 0,
    MissingModelRecipe = 1,  ///< The BLDX document did not arrive.
    BadBrickDownload = 2,    ///< A bundle did not arrive.
    InconsistentData = 3,    ///< A brick asks for something that its bundles do not have.
    Unsupported = 4,         ///< The document's version.
    Cancelled = 5,           ///< Reserved.
    Unknown = 6,
};

/// Loads all that a model needs before it can be built. Its recipe is the BLDX document; its data entities are one
/// draft for each distinct brick. A document that cannot be used sets ErrorCode, and the draft then ends FailedData.
class ModelDraft : public CompoundEntity {
public:
    ModelErrorLoadCode ErrorCode = ModelErrorLoadCode::None;
    std::shared_ptr<QORLib::Model> QorModel;
    std::vector<BrickInfo> BricksMap;  ///< Every brick, in the model's order. A sticker may have no draft.
    std::vector<AssetPtr> FailedAssets;

    /// The two ids lead the names of the model's sticker sheets. Stickers load only when both are given.
    ModelDraft(std::shared_ptr<AssetProvider> provider, LoadMethod loadMethod, std::string bldxUrl, std::string skuId,
               std::string vxId, bool interruptOnFail);
    /// These two have their recipe in hand, and start as Partial.
    ModelDraft(std::shared_ptr<AssetProvider> provider, std::string bldx, bool interruptOnFail);
    ModelDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::Model> model, bool interruptOnFail);

    float Progress() const override;

    /// After a failed download, finds the assets at fault and sets ErrorCode.
    void CacheFailedAssets();
    void SetBrickDraftsState(EntityStatus status);

protected:
    ModelDraft(std::shared_ptr<AssetProvider> provider, bool interruptOnFail);

    void PopulateBaseEntities() override;
    void ReadRecipe() override;
    void PopulateDataEntities() override;

    void DraftBricks(const QORLib::BrickList& bricks);

private:
    std::shared_ptr<BrickDraft> DraftFor(const std::shared_ptr<QORLib::Brick>& brick) const;
    void FailUnknown(const std::exception& error);

    LoadMethod _loadMethod = LoadMethod::NONE;
    std::string _bldxUrl;
    std::string _skuId;
    std::string _vxId;
};

/// Loads the bricks that the steps of one sub-build add.
class SubBuildDraft final : public ModelDraft {
public:
    const std::shared_ptr<QORLib::SubBuild> QorSubBuild;

    SubBuildDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::SubBuild> subBuild);

private:
    void PopulateDataEntities() override;
};

}  // namespace PLIX::ZoruvARO
