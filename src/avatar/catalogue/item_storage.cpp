#include "avatar/catalogue/item_storage.h"

#include <nlohmann/json.hpp>

#include "avatar/catalogue/cape_item_draft.h"
#include "avatar/catalogue/face_item_draft.h"
#include "engine/core/clock.h"
#include "engine/io/key_value_store.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/collections.h"
#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;

namespace {

std::span<const Json::Value> ItemsOf(const Json::Value& reply) {
    const Json::Value& items = reply.is_array() ? reply : Json::Member(reply, "Items");
    if (!items.is_array()) throw FormatError("The reply holds no list of items");
    return Json::List(items);
}

bool IsKnown(ItemType type) { return type >= ItemType::Undefined && type <= ItemType::Legs; }

/// Where an id is filed. The catalogue and the outfits that name its items do not always agree on the case.
std::string Key(std::string_view id) { return Utils::ToLower(id); }

}  // namespace

void ItemStorage::Configure(const Version& appVersion, std::shared_ptr<AvatarBaseAssetProvider> provider) {
    _appVersion = appVersion;
    AssetProvider = std::move(provider);
}

ItemDraftPtr ItemStorage::ProcessItemToken(const BackendAvatarItem& record, const ItemImportOptions& options) {
    const AvatarItem& item = record.AvatarItem;
    const auto figureType = Utils::TryParseEnum<AvatarType>(item.Meta.FigureType);
    const auto itemType = Utils::TryParseEnum<ItemType>(item.Meta.ItemType);
    if (figureType == AvatarType::Undefined || itemType == ItemType::Undefined) {
        PLIXLogger::LogWarning(DATA_FETCHING, "Unidentified ItemType or FigurTYpe with ID -> {0}", item.itemID);
        return nullptr;
    }

    // The draft keeps the id as the catalogue wrote it: outfits sent back name their items by it.
    const std::string& id = item.itemID;
    const std::string thumbnail = options.IncludeItemThumbnails ? record.Images.item : std::string();
    ItemDraftPtr draft;
    if (itemType == ItemType::Cape) {
        draft = std::make_shared<CapeItemDraft>(id, figureType, thumbnail, AssetProvider,
                                                options.DownloadClothConstraints, options.OptionalClothConstraints);
    } else if (itemType == ItemType::Head) {
        draft = std::make_shared<FaceItemDraft>(id, figureType, thumbnail, AssetProvider,
                                                options.IncludeFacialExpressions, options.OptionalFacialExpressions);
    } else {
        draft = std::make_shared<ItemDraft>(id, itemType, figureType, thumbnail, AssetProvider);
    }
    draft->ItemName = Utils::ToLower(item.Meta.Name);
    draft->Theme = Utils::ToLower(item.Meta.Theme);
    draft->Public = Utils::ConvertStringToBool(item.Meta.Public);
    draft->IncludeThumbnail = options.IncludeItemThumbnails;
    draft->ReadTransformEffects(item.Misc.TransformEffects);
    draft->ReadTransformationArray(item.ItemConnectome);
    draft->ReadBldx(item.Bldx.bldx);

    const auto minimumVersion = Version::TryParse(item.Meta.MinZadaviVIZVersion);
    draft->Supported = minimumVersion && _appVersion >= *minimumVersion && draft->FirstPart();
    return draft;
}

void ItemStorage::ImportFullItemList(std::string_view text, const ItemImportOptions& options,
                                     const ZavureZezorodItemLoadPreferencesSO* itemLoadPreferences) {
    const Json::Value reply = Json::Parse(text);
    std::vector<ItemDraftPtr> drafts;
    for (const Json::Value& entry : ItemsOf(reply)) {
        if (auto draft = ProcessItemToken(BackendAvatarItem::FromJson(entry), options))
            drafts.push_back(std::move(draft));
    }
    // With an empty catalogue every saved outfit would look broken, and be deleted.
    if (drafts.empty()) throw FormatError("The item list holds no items");
    for (const ItemDraftPtr& draft : drafts) {
        draft->ThumbnailDownloadedFirst = !itemLoadPreferences || itemLoadPreferences->ItemThumbnailsDownloadedFirst;
        AllItems[Key(draft->GUID)] = draft;
        if (draft->Public) GiveToUser(*draft);
    }
}

void ItemStorage::AddNewItem(const Json::Value& item, bool includeThumbnail, bool downloadClothConstraints,
                             bool optionalClothConstraints) {
    const ItemImportOptions options{includeThumbnail, true, false, downloadClothConstraints, optionalClothConstraints};
    if (const auto draft = ProcessItemToken(BackendAvatarItem::FromJson(item), options))
        AllItems[Key(draft->GUID)] = draft;
}

void ItemStorage::GiveToUser(const ItemDraft& item) {
    const std::string key = Key(item.GUID);
    const auto [listed, isNew] = _listedAs.try_emplace(key, item.ItemType);
    if (!isNew && listed->second == item.ItemType) return;
    if (!isNew) std::erase(_allUserItemsByType[std::exchange(listed->second, item.ItemType)], key);
    _allUserItemsByType[item.ItemType].push_back(key);
}

void ItemStorage::ReadUnlockedItems(std::string_view text) {
    const Json::Value reply = Json::Parse(text);
    for (const Json::Value& unlocked : ItemsOf(reply)) {
        const std::string id = Json::Text(unlocked, "ItemId");
        if (const ItemDraftPtr draft = GetItemDraft(id)) {
            draft->TimeStamp = Json::Integer(unlocked, "UnlockDate").value_or(0);
            GiveToUser(*draft);
        } else {
            PLIXLogger::LogWarning(DATA_FETCHING,
                                   "Item ID '{0}' not among full item list. Make sure to always download and import a "
                                   "fresh full item list",
                                   id);
        }
    }
}

std::vector<ItemDraftPtr> ItemStorage::GetAllDraftsWithType(ItemType type, AvatarType figureType, bool exclusive) {
    std::vector<ItemDraftPtr> drafts;
    if (!IsKnown(type)) {
        PLIXLogger::LogWarning(GENERIC, "Type '{0}' not found in Item Storage", EnumName(type));
        return drafts;
    }
    for (const std::string& key : _allUserItemsByType[type]) {
        const ItemDraftPtr& draft = AllItems.at(key);
        const bool fits = draft->FigureType == figureType || (!exclusive && draft->FigureType == AvatarType::Universal);
        if (fits && draft->ItemType == type) drafts.push_back(draft);
    }
    return drafts;
}

int ItemStorage::GetCountForDraftType(ItemType type) { return int(_allUserItemsByType[type].size()); }

ItemDraftPtr ItemStorage::GetItemDraft(std::string_view id) {
    const auto found = AllItems.find(Key(id));
    return found == AllItems.end() ? nullptr : found->second;
}

bool ItemStorage::IsNewItemForUser(const ItemDraft& item) {
    constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
    return !item.Public && !KeyValueStore::Instance().HasKey(GetUnlockItemKeyForUser(item)) &&
           item.TimeStamp >= Time::UnixSeconds() - DaysBeforeItemConsideredSeen * secondsPerDay;
}

std::string ItemStorage::GetUnlockItemKeyForUser(const ItemDraft& item) {
    // Filed in lower case, as the flags that earlier versions stored were.
    return "unlockedItem_" + Key(item.GUID) + "_userID_" + _userID;
}

void ItemStorage::SetItemAsViewedForUser(const ItemDraft& item) {
    KeyValueStore::Instance().SetString(GetUnlockItemKeyForUser(item), "");
}

std::span<const std::string> ItemStorage::GetAliases(const std::string& partName, ItemType itemType) {
    for (const auto& [type, groups] : Aliases) {
        if (itemType != ItemType::Undefined && type != itemType) continue;
        for (const IDGroup& group : groups) {
            if (Utils::Has(group.IDs, partName)) return group.IDs;
        }
    }
    return {};
}

void ItemStorage::ClearItemMap() {
    _allUserItemsByType.clear();
    _listedAs.clear();
    AllItems.clear();
}

}  // namespace PLIX::ZadaviVIZ
