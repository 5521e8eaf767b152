/*
 * Turns a BLDX document, or a model that is already parsed, into one draft for each distinct
 * brick. ReadRecipe parses the document into QorModel, and PopulateDataEntities passes its bricks
 * to DraftBricks, which fills BricksMap and dataEntities with the same drafts. While that runs,
 * BrickStore lets equal bricks find each other's draft. Trouble with the document ends up in
 * ErrorCode, not in an exception, for the kinds caught here.
 */
#include "model/drafts/model_draft.h"

#include "assets/entities/request_operator.h"
#include "assets/providers/provider_helpers.h"
#include "assets/types/text_assets.h"
#include "frame/logger.h"
#include "model/queries/brick_queries.h"
#include "model/queries/distinct.h"
#include "model/queries/instruction_queries.h"
#include "qorlib/model_factory.h"

namespace PLIX::ZoruvARO {

ModelDraft::ModelDraft(std::shared_ptr<AssetProvider> provider, bool interruptOnFail)
    : CompoundEntity(std::move(provider), interruptOnFail) {}

ModelDraft::ModelDraft(std::shared_ptr<AssetProvider> provider, LoadMethod loadMethod, std::string bldxUrl,
                       std::string skuId, std::string vxId, bool interruptOnFail)
    : CompoundEntity(std::move(provider), interruptOnFail),
      _loadMethod(loadMethod),
      _bldxUrl(std::move(bldxUrl)),
      _skuId(std::move(skuId)),
      _vxId(std::move(vxId)) {}

ModelDraft::ModelDraft(std::shared_ptr<AssetProvider> provider, std::string bldx, bool interruptOnFail)
    : ModelDraft(std::move(provider), interruptOnFail) {
    // The text is wrapped as if it had been downloaded, so ReadRecipe can treat both cases alike.
    baseEntities = EntityList{std::make_shared<XmlAsset>(AssetArgs{}, std::move(bldx))};
    // Calls in a constructor do not reach overrides of a derived class; the class name makes that
    // plain.
    ModelDraft::ReadRecipe();
    ModelDraft::PopulateDataEntities();
    Status = EntityStatus::Partial;
}

ModelDraft::ModelDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::Model> model,
                       bool interruptOnFail)
    : ModelDraft(std::move(provider), interruptOnFail) {
    QorModel = std::move(model);
    Status = EntityStatus::Partial;
    ModelDraft::PopulateDataEntities();
}

float ModelDraft::Progress() const { return RequestOperator::GetNormalizedEntityProgress(dataEntities); }

void ModelDraft::PopulateBaseEntities() {
    // A draft that was given its model comes here only after being unloaded, and still has that model.
    baseEntities.emplace();
    if (_loadMethod != LoadMethod::NONE)
        baseEntities->push_back(BldxAssetProviderHelper::GetAsset(_bldxUrl, _loadMethod));
}

void ModelDraft::ReadRecipe() {
    // With an empty list the model is already in hand. Returning before the reset below is what
    // preserves it.
    if (baseEntities->empty()) return;
    // Dropping the old model first means that a failed parse leaves none, and PopulateDataEntities
    // then drafts nothing.
    QorModel.reset();
    // The cast is unchecked, so the first base entity has to be an XmlAsset.
    const auto recipe = std::static_pointer_cast<XmlAsset>(baseEntities->front());
    if (!recipe || !recipe->XmlText) {
        ErrorCode = ModelErrorLoadCode::MissingModelRecipe;
        return;
    }
    try {
        QorModel = QORLib::ModelFactory::Create(*recipe->XmlText);
        ErrorCode = ModelErrorLoadCode::None;
    } catch (const QORLib::VersionException&) {
        PLIXLogger::LogWarning(ZoruvAROLogCategories::Model, "BLDX version is not supported!");
        ErrorCode = ModelErrorLoadCode::Unsupported;
    } catch (const QORLib::FormatException& error) {
        FailUnknown(error);
    }
}

void ModelDraft::PopulateDataEntities() {
    BricksMap.clear();
    // Without a model the list stays unset, which differs from the empty list of a model that has
    // no bricks.
    dataEntities.reset();
    if (QorModel) DraftBricks(QorModel->Bricks);
}

void ModelDraft::DraftBricks(const QORLib::BrickList& bricks) {
    BricksMap.clear();
    try {
        EntityList drafts;
        for (const auto& brick : bricks) {
            // The local draft is a copy of the pointer in BricksMap, so moving it leaves the map's
            // entry intact. For three bricks of which two are equal, BricksMap gets three entries
            // and dataEntities two. A brick without a draft is still entered in BricksMap.
            if (auto draft = BricksMap.emplace_back(brick, DraftFor(brick)).draft) drafts.push_back(std::move(draft));
        }
        dataEntities = Distinct(drafts);
    } catch (const FormatError& error) {
        FailUnknown(error);
    }
    // Tags come from the brick alone, but a sticker's sheet also depends on _skuId and _vxId. A
    // draft left in the store could reach a model with other ids.
    BrickStore::ClearStore();
}

std::shared_ptr<BrickDraft> ModelDraft::DraftFor(const std::shared_ptr<QORLib::Brick>& brick) const {
    const std::string tag = BrickExtensions::ResourceTag(*brick);
    std::shared_ptr<BrickDraft> draft = BrickStore::GetBrickDraft(tag);
    if (draft) return draft;

    if (BrickExtensions::IsStickerBrick(*brick)) {
        // Nothing is stored in this case, so the next equal sticker comes here again and also gets
        // null.
        if (_skuId.empty() || _vxId.empty()) return nullptr;
        const QORLib::Identifier sheet = BrickExtensions::GetStickerSheet(*brick);
        // With _skuId "42", _vxId "7" and sheet 3 the id is "42_7_3".
        const BundleDescription sheetId{fmt::format("{}_{}_{}", _skuId, _vxId, sheet.Id), sheet.Revision};
        draft = std::make_shared<StickerDraft>(assetProvider, sheetId, brick);
    } else {
        draft = std::make_shared<BrickDraft>(assetProvider, brick);
    }
    BrickStore::AddBrickDraft(tag, draft);
    return draft;
}

void ModelDraft::FailUnknown(const std::exception& error) {
    PLIXLogger::LogWarning(ZoruvAROLogCategories::Model, "Unknown QORLib Exception -> {0}", error.what());
    ErrorCode = ModelErrorLoadCode::Unknown;
}

void ModelDraft::CacheFailedAssets() {
    FailedAssets.clear();
    const auto collect = [this](const std::optional<EntityList>& entities, ModelErrorLoadCode code) {
        // A list that was never set counts as empty.
        for (const EntityPtr& entity : entities.value_or(EntityList{})) {
            // Entities that are not assets are passed over. When nothing has failed, ErrorCode
            // keeps its value.
            const auto asset = std::dynamic_pointer_cast<Asset>(entity);
            if (!asset || !asset->IsFailed()) continue;
            FailedAssets.push_back(asset);
            ErrorCode = code;
        }
    };

    collect(baseEntities, ModelErrorLoadCode::MissingModelRecipe);
    // A failed document explains the whole failure, so the bricks are not searched.
    if (!FailedAssets.empty()) return;
    for (const BrickInfo& info : BricksMap) {
        if (info.draft) collect(info.draft->GetDataEntities(), ModelErrorLoadCode::BadBrickDownload);
    }
    // Bricks that share a draft, and drafts that share a bundle, bring in the same asset several
    // times.
    FailedAssets = Distinct(FailedAssets);
}

void ModelDraft::SetBrickDraftsState(EntityStatus status) {
    for (const BrickInfo& info : BricksMap) {
        if (info.draft) info.draft->Status = status;
    }
}

SubBuildDraft::SubBuildDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::SubBuild> subBuild)
    : ModelDraft(std::move(provider), true), QorSubBuild(std::move(subBuild)) {
    Status = EntityStatus::Partial;
    // QorModel stays null in a sub-build, so the bricks must come from this class's own override.
    SubBuildDraft::PopulateDataEntities();
}

void SubBuildDraft::PopulateDataEntities() { DraftBricks(Distinct(SubBuildExtensions::GetBricks(QorSubBuild))); }

}  // namespace PLIX::ZoruvARO
