/*
 * Turns the text records of a catalogue item into typed placements, transform effects and a brick
 * model, and lays out the entities that the item downloads. The Read methods come first, since
 * PopulateDataEntities builds the model's entity from Model. Lookups by connection field go
 * through Transformations, with the part aliases of ItemStorage as the fallback. The thumbnail
 * lives in one of two lists; ThumbnailDownloadedFirst picks the list both on populating and on
 * reading, so it must not change in between.
 */
#include "avatar/catalogue/item_draft.h"

#include <set>

#include "assets/bundles/bundle_asset.h"
#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/base_item.h"
#include "engine/core/clock.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/numbers.h"
#include "frame/utils/text.h"
#include "model/drafts/model_draft.h"
#include "qorlib/errors.h"
#include "qorlib/model_factory.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;

void TransformEffect::Perform(Ref<SceneObject> target, float sign) const {
    if (!target) return;
    Transform& transform = target->GetTransform();
    // Translate runs along the target's own axes, so the target's rotation turns it into the
    // parent's space before it is added. The move comes first and so uses the rotation from before
    // the turn.
    transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * (Translate * sign));
    transform.Rotate(Rotate * sign);
}

ItemDraft::ItemDraft(std::string id, ZadaviVIZ::ItemType itemType, AvatarType figureType, std::string imagePath,
                     const std::shared_ptr<AvatarBaseAssetProvider>& provider)
    : AvatarDraftObject(provider, std::move(id), figureType, Time::UnixSeconds(), std::move(imagePath)),
      ItemType(itemType) {}

void ItemDraft::ReadTransformEffects(const std::vector<TransformEffects>& effects) {
    // Resets the whole struct, CustomSkinnedParentPath included, so that path has to be set after
    // this call.
    CustomItemSettings = {};
    for (const TransformEffects& effect : effects) {
        CustomItemSettings.TransformEffects.push_back({
            .FieldType = Utils::TryParseEnum<ZadaviVIZ::ItemType>(effect.FieldType),
            .Translate = Utils::ReadVector3(effect.Translate) * CollisionItem::Tolerance,
            .Rotate = Utils::ReadVector3(effect.Rotate),
            .AffectsFieldParent = Utils::ConvertStringToBool(effect.AffectsFieldParent),
        });
    }
}

void ItemDraft::ReadTransformationArray(const std::vector<ItemConnectome>& connectome) {
    for (const ItemConnectome& host : connectome) {
        auto& placements = Transformations[host.partID];
        // A host listed twice keeps only its last entry, and a repeated connection id its last
        // pose. Hosts that the new list does not name keep what they had.
        placements.clear();
        for (const SubField& field : host.SubField) {
            placements[Utils::ParseInt(field.ID)] = {Utils::ReadVector3(field.position),
                                                     Utils::ReadVector3(field.rotation)};
        }
    }
}

void ItemDraft::ReadBldx(std::string_view document) {
    try {
        Model = QORLib::ModelFactory::Create(document);
    } catch (const QORLib::VersionException&) {
        PLIXLogger::LogWarning(DATA_FETCHING, "BLDX version is not supported!");
    } catch (const std::exception& failure) {
        PLIXLogger::LogError<Error>(GENERIC, failure.what());
    }
}

const QORLib::Part* ItemDraft::FirstPart() const {
    // Only the first brick is looked at: if it has no parts the result is null, even when later
    // bricks have some. The pointer is borrowed from Model.
    if (!Model || Model->Bricks.empty() || Model->Bricks.front()->Parts.empty()) return nullptr;
    return Model->Bricks.front()->Parts.front().get();
}

std::optional<ItemPlacement> ItemDraft::GetTransformation(const std::string& partName, int id) const {
    // Aliases are tried only when the part's own name is not a host at all. If the part is listed
    // with connection 0 alone, a request for connection 1 gives nothing, even when an alias has a
    // pose for 1.
    const auto host = Transformations.find(Transformations.contains(partName) ? partName : GetAliasID(partName));
    if (host == Transformations.end() || !host->second.contains(id)) return std::nullopt;
    return host->second.at(id);
}

std::string ItemDraft::GetAliasID(const std::string& partName) const {
    for (const std::string& alias : ItemStorage::GetAliases(partName)) {
        if (Transformations.contains(alias)) return alias;
    }
    return {};
}

bool ItemDraft::IsValidForConnection(const ConnectionField& field) const {
    return field.FieldItemType() == ItemType && GetTransformation(field.HostPartName(), field.ID());
}

void ItemDraft::ForgetIfUnloaded() {
    if (!IsComplete()) return;
    std::set<std::shared_ptr<BundleAsset>> bundles;
    CollectConstituentEntities<BundleAsset>(bundles);
    if (std::ranges::any_of(bundles, &Entity::IsInit)) Status = EntityStatus::Init;
}

std::shared_ptr<ModelDraft> ItemDraft::GetModelDraft() const {
    return dataEntities ? std::dynamic_pointer_cast<ModelDraft>(dataEntities->front()) : nullptr;
}

std::shared_ptr<TextureAsset> ItemDraft::Thumbnail() const {
    if (!IncludeThumbnail) return nullptr;
    if (ThumbnailDownloadedFirst) return std::dynamic_pointer_cast<TextureAsset>(baseEntities->front());
    return dataEntities && dataEntities->size() > 1 ? std::dynamic_pointer_cast<TextureAsset>((*dataEntities)[1])
                                                    : nullptr;
}

void ItemDraft::SetThumbnail(std::shared_ptr<TextureAsset> thumbnail) {
    if (!thumbnail) return;
    if (ThumbnailDownloadedFirst) {
        baseEntities->front() = std::move(thumbnail);
    } else if (dataEntities && dataEntities->size() > 1) {
        (*dataEntities)[1] = std::move(thumbnail);
    }
}

void ItemDraft::CreateThumbnail(bool) {
    PLIXLogger::LogError<InvalidOperationError>(GENERIC, "Not supposed to make new Thumbnails of items");
}

void ItemDraft::PopulateBaseEntities() {
    // The list gets its one slot even without a thumbnail, so that front() has an element.
    baseEntities = EntityList{IncludeThumbnail && ThumbnailDownloadedFirst ? MakeThumbnail() : nullptr};
}

void ItemDraft::PopulateDataEntities() {
    // The order fixes the indices that GetModelDraft and Thumbnail rely on: the model at 0, the
    // thumbnail at 1. Without a model, the null keeps the thumbnail from sliding to 0.
    dataEntities = EntityList{Model ? std::make_shared<ModelDraft>(assetProvider, Model, true) : nullptr};
    if (IncludeThumbnail && !ThumbnailDownloadedFirst) dataEntities->push_back(MakeThumbnail());
}

}  // namespace PLIX::ZadaviVIZ
