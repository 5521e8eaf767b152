/*
 * Loads what one brick needs before it can be built, in steps: base entities, recipe, data
 * entities. A plain brick has an empty base list and requests its bundles as data entities. A
 * sticker requests its sheet as the base entity, and the later steps read from that sheet, so it
 * must be there before PopulateDataEntities runs. At the end is a store, shared by the whole
 * process, that keeps drafts by tag and owns a share in each until ClearStore.
 */
#include "model/drafts/brick_draft.h"

#include <unordered_map>

#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "frame/logger.h"
#include "frame/utils/text.h"
#include "model/queries/brick_queries.h"
#include "model/queries/distinct.h"

namespace PLIX::ZoruvARO {
namespace {

std::unordered_map<std::string, std::shared_ptr<BrickDraft>> store;

template <class T>
EntityPtr BundleOf(AssetProvider& provider, const QORLib::Identifier& id) {
    // The request holds one description, so front() is the bundle for this id and revision.
    return AssetCache::GetAddBundleAssets<T>(provider, {{std::to_string(id.Id), id.Revision}}).front();
}

}  // namespace

BrickDraft::BrickDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::Brick> brick)
    : CompoundEntity(std::move(provider), true), Brick(std::move(brick)) {}

BrickDraft::BrickDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<QORLib::Brick> brick,
                       EntityList entities)
    : BrickDraft(std::move(provider), std::move(brick)) {
    // The delegated constructor has already run here, so Complete replaces the status that it
    // left.
    dataEntities = std::move(entities);
    Status = EntityStatus::Complete;
}

float BrickDraft::Progress() const { return RequestOperator::GetNormalizedEntityProgress(dataEntities); }

void BrickDraft::PopulateDataEntities() {
    EntityList bundles;
    for (const auto& part : Brick->Parts) {
        // A variant is requested in addition to the design, not instead of it. A part with a
        // variant adds two entries, one without adds one.
        if (part->Variant) bundles.push_back(BundleOf<BrickGeometryAsset>(*assetProvider, *part->Variant));
        bundles.push_back(BundleOf<BrickGeometryAsset>(*assetProvider, part->Design));
    }
    // Id 0 stands for a brick without decorations.
    if (Brick->DecorationBrief.Id != 0) {
        bundles.push_back(BundleOf<CompoundDecorationAsset>(*assetProvider, Brick->DecorationBrief));
    }
    // Two parts of one design push an entry each. Distinct drops repeats, so that Progress does
    // not weigh a bundle twice.
    dataEntities = Distinct(bundles);
}

StickerDraft::StickerDraft(std::shared_ptr<AssetProvider> provider, std::shared_ptr<StickerSheetAsset> sheet,
                           std::shared_ptr<QORLib::Brick> brick)
    : BrickDraft(std::move(provider), std::move(brick)), _stickerSheet(std::move(sheet)) {}

StickerDraft::StickerDraft(std::shared_ptr<AssetProvider> provider, BundleDescription sheetId,
                           std::shared_ptr<QORLib::Brick> brick)
    : BrickDraft(std::move(provider), std::move(brick)), _stickerSheetId(std::move(sheetId)) {}

// Only the sheet is downloaded; the data entities are cut from it afterwards. Before there is a
// base list the answer is 1.
float StickerDraft::Progress() const { return baseEntities ? baseEntities->front()->Progress() : 1; }

const std::string& StickerDraft::GetStickerSheetId() const {
    // The reference points into the sheet or into this draft, so it must not outlive them.
    return _stickerSheet ? _stickerSheet->Args.ID : _stickerSheetId.id;
}

bool StickerDraft::GetLocalRotation(const std::string& sheetId, const std::string& stickerNumber, float& angle) const {
    if (!_stickerSheet || _stickerSheet->StickerRotations.empty()) return false;
    const auto& sheets = _stickerSheet->StickerRotations;
    // The contains test keeps at() from throwing for a sticker that the sheet does not list.
    if (const auto sheet = sheets.find(sheetId); sheet != sheets.end() && sheet->second.contains(stickerNumber)) {
        angle = float(sheet->second.at(stickerNumber));
    }
    return true;
}

void StickerDraft::PopulateBaseEntities() {
    // A sheet passed to the constructor, or kept from an earlier load, is used again without a new
    // request.
    if (!_stickerSheet) {
        _stickerSheet = AssetCache::GetAddBundleAssets<StickerSheetAsset>(*assetProvider, {_stickerSheetId}).front();
    }
    baseEntities = EntityList{_stickerSheet};
}

void StickerDraft::ReadRecipe() {
    // The number is the second field of the decoration's name: "A_7_B" gives "7", and "A" gives an
    // empty number. ReportMissing quotes it, so it has to be set before the data entities are
    // made.
    const auto fields = Utils::Split(BrickExtensions::GetStickerDecorationDescription(*Brick).Name, '_');
    StickerNumber = fields.size() > 1 ? fields[1] : "";
}

void StickerDraft::PopulateDataEntities() {
    // Missing geometry is reported but still wrapped, which keeps the order of dataEntities fixed:
    // die cut, deformed sticker, image.
    const auto wrapGeometry = [this](std::string_view what, const std::string& name) {
        const Ref<SceneObject> geometry = _stickerSheet->GetStickerGeometry(name);
        if (!geometry) ReportMissing(what, name);
        return std::make_shared<BrickGeometryAsset>(geometry);
    };
    // The die cut is found by the design of the first part, the deformed sticker by the brick
    // itself. A brick without parts makes at(0) throw.
    dataEntities = EntityList{wrapGeometry("Diecut", std::to_string(Brick->Parts.at(0)->Design.Id)),
                              wrapGeometry("Deformed sticker", Brick->PersistentId)};

    const std::string& imageName = BrickExtensions::GetStickerDecorationDescription(*Brick).Name;
    const auto image = _stickerSheet->GetStickerDeco(imageName);
    if (!image) ReportMissing("Sticker Deco", imageName);
    dataEntities->push_back(std::make_shared<DecorationAsset>(image));
}

void StickerDraft::ReportMissing(std::string_view what, std::string_view name) const {
    const std::string message = fmt::format("{} '{}' of sticker ID '{}' missing in sticker sheet '{}'", what, name,
                                            StickerNumber, GetStickerSheetId());
    // The checker is optional; the popup and the log entry come either way.
    if (ContentChecker) ContentChecker->RecordError(ContentErrorType::Inconsistency, message);
    PLIXLogger::LogPopupAndWarningMessage(ZoruvAROLogCategories::Model, message);
}

void BrickStore::AddBrickDraft(const std::string& tag, std::shared_ptr<BrickDraft> draft) {
    // When the tag is taken, try_emplace inserts nothing and the first draft stays.
    if (store.try_emplace(tag, std::move(draft)).second) return;
    PLIXLogger::LogWarning(ZoruvAROLogCategories::Storage,
                           "Attempting to add an already existing nos to the brickstore");
}

std::shared_ptr<BrickDraft> BrickStore::GetBrickDraft(const std::string& tag) {
    // A lookup with find leaves no entry behind. Indexing would store a null draft, and
    // AddBrickDraft would then find the tag taken.
    const auto entry = store.find(tag);
    return entry != store.end() ? entry->second : nullptr;
}

void BrickStore::ClearStore() { store.clear(); }

}  // namespace PLIX::ZoruvARO
