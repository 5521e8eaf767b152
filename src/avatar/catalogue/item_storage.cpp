/*
 * Keeps the catalogue of items and the lists of those that the user has. An import has two stages:
 * the text becomes records and drafts, and only when all of these are made are they filed in
 * AllItems. The first stage can run on worker threads through ItemListReading; the filing stays
 * with the caller of ImportFullItemList. Unlocked items are looked up in AllItems, so the full
 * list must be imported before ReadUnlockedItems. The user's lists hold keys, not drafts, so they
 * lead to the new draft when an item is imported again.
 */
#include "avatar/catalogue/item_storage.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "avatar/catalogue/cape_item_draft.h"
#include "avatar/catalogue/face_item_draft.h"
#include "engine/core/clock.h"
#include "engine/core/workers.h"
#include "engine/io/key_value_store.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/collections.h"
#include "frame/utils/text.h"
#include "qorlib/model_factory.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;

namespace {

// The span points into the reply, so callers keep the parsed reply in a local while they walk it.
std::span<const Json::Value> ItemsOf(const Json::Value& reply) {
    const Json::Value& items = reply.is_array() ? reply : Json::Member(reply, "Items");
    if (!items.is_array()) throw FormatError("The reply holds no list of items");
    return Json::List(items);
}

/// Parts of an item list that the workers read apart: many more than there are workers, so that they finish together
/// even when other work or other programs hold up one of them.
constexpr std::size_t ReadingParts = 32;

ReadItem ReadOne(const Json::Value& entry) {
    BackendAvatarItem record = BackendAvatarItem::FromJson(entry);
    auto model = QORLib::ModelFactory::TryCreate(record.AvatarItem.Bldx.bldx);
    return {std::move(record), std::move(model)};
}

/// Where an id is filed. The catalogue and the outfits that name its items do not always agree on the case.
std::string Key(std::string_view id) { return Utils::ToLower(id); }

/// Both types are ones that this version knows; otherwise the item is left out, with a warning.
bool IsIdentified(const AvatarItem& item) {
    return Utils::TryParseEnum<AvatarType>(item.Meta.FigureType) != AvatarType::Undefined &&
           Utils::TryParseEnum<ItemType>(item.Meta.ItemType) != ItemType::Undefined;
}

// Relies on Undefined and Legs being the lowest and highest values of ItemType;
// GetAllDraftsWithType would refuse a type placed after Legs.
bool IsKnown(ItemType type) { return type >= ItemType::Undefined && type <= ItemType::Legs; }

/// Makes the item's draft on a worker, and lets go of what it was made from. An item that the import would warn
/// about, or that cannot be drafted, is left as it was read, for the import to draft and say why.
void DraftQuietly(ReadItem& item, const ItemDrafting& drafting) {
    if (!item.model || !IsIdentified(item.record.AvatarItem)) return;
    try {
        // Passes a copy of the pointer, so that the model is still there for the import if
        // drafting throws.
        item.draft = ItemStorage::Draft(item.record, drafting, item.model);
    } catch (const std::exception&) {
        return;
    }
    if (!item.draft) return;
    item.key = Key(item.draft->GUID);
    // Moved out, so that this thread frees what the record holds.
    [[maybe_unused]] const BackendAvatarItem dropped = std::move(item.record);
    item.model = nullptr;
}

}  // namespace

// Belongs before an import: the provider and version are copied when drafting is set up, so a
// later change reaches only drafts set up after it.
void ItemStorage::Configure(const Version& appVersion, std::shared_ptr<AvatarBaseAssetProvider> provider) {
    _appVersion = appVersion;
    AssetProvider = std::move(provider);
}

ItemDraftPtr ItemStorage::ProcessItemToken(const BackendAvatarItem& record, const ItemImportOptions& options,
                                           std::shared_ptr<QORLib::Model> model) {
    return Draft(record, {options, AssetProvider, _appVersion}, std::move(model));
}

// Takes provider, version and options from its arguments instead of the static members, which the
// main thread may set meanwhile. The item type picks the class: capes also get the cloth options,
// heads those for facial expressions, and the rest are plain drafts.
ItemDraftPtr ItemStorage::Draft(const BackendAvatarItem& record, const ItemDrafting& drafting,
                                std::shared_ptr<QORLib::Model> model) {
    const ItemImportOptions& options = drafting.options;
    const AvatarItem& item = record.AvatarItem;
    if (!IsIdentified(item)) {
        PLIXLogger::LogWarning(DATA_FETCHING, "Unidentified ItemType or FigurTYpe with ID -> {0}", item.itemID);
        return nullptr;
    }
    const auto figureType = Utils::TryParseEnum<AvatarType>(item.Meta.FigureType);
    const auto itemType = Utils::TryParseEnum<ItemType>(item.Meta.ItemType);

    // The draft keeps the id as the catalogue wrote it: outfits sent back name their items by it.
    const std::string& id = item.itemID;
    const std::string thumbnail = options.IncludeItemThumbnails ? record.Images.item : std::string();
    ItemDraftPtr draft;
    if (itemType == ItemType::Cape) {
        draft = std::make_shared<CapeItemDraft>(id, figureType, thumbnail, drafting.provider,
                                                options.DownloadClothConstraints, options.OptionalClothConstraints);
    } else if (itemType == ItemType::Head) {
        draft = std::make_shared<FaceItemDraft>(id, figureType, thumbnail, drafting.provider,
                                                options.IncludeFacialExpressions, options.OptionalFacialExpressions);
    } else {
        draft = std::make_shared<ItemDraft>(id, itemType, figureType, thumbnail, drafting.provider);
    }
    draft->ItemName = Utils::ToLower(item.Meta.Name);
    draft->Theme = Utils::ToLower(item.Meta.Theme);
    draft->Public = Utils::ConvertStringToBool(item.Meta.Public);
    draft->IncludeThumbnail = options.IncludeItemThumbnails;
    draft->ReadTransformEffects(item.Misc.TransformEffects);
    draft->ReadTransformationArray(item.ItemConnectome);
    if (model) {
        draft->Model = std::move(model);
    } else {
        draft->ReadBldx(item.Bldx.bldx);
    }

    const auto minimumVersion = Version::TryParse(item.Meta.MinZadaviVIZVersion);
    // Must follow the reading of the model, which FirstPart looks at. With a minimum of 2.1, app
    // 2.1 passes and 2.0 does not; an unparsable minimum also leaves the item unsupported. Such a
    // draft is still returned and filed.
    draft->Supported = minimumVersion && drafting.appVersion >= *minimumVersion && draft->FirstPart();
    return draft;
}

void ItemStorage::ImportFullItemList(std::string_view text, const ItemImportOptions& options,
                                     const ZavureZezorodItemLoadPreferencesSO* itemLoadPreferences) {
    ImportFullItemList(ReadItemList(text), options, itemLoadPreferences);
}

void ItemStorage::ImportFullItemList(std::vector<ReadItem> items, const ItemImportOptions& options,
                                     const ZavureZezorodItemLoadPreferencesSO* itemLoadPreferences) {
    std::vector<std::pair<std::string, ItemDraftPtr>> drafts;  // by key
    drafts.reserve(items.size());
    for (ReadItem& item : items) {
        // Covers items read without options and those that DraftQuietly left alone. Whatever this
        // throws comes before AllItems is touched.
        if (!item.draft) item.draft = ProcessItemToken(item.record, options, std::move(item.model));
        if (!item.draft) continue;
        // std::move only casts here; the draft moves when emplace_back runs, so Key can still read
        // its GUID.
        drafts.emplace_back(item.key.empty() ? Key(item.draft->GUID) : std::move(item.key), std::move(item.draft));
    }
    // With an empty catalogue every saved outfit would look broken, and be deleted.
    if (drafts.empty()) throw FormatError("The item list holds no items");
    AllItems.reserve(AllItems.size() + drafts.size());
    for (auto& [key, draft] : drafts) {
        // Set before the draft is filed, where others can find it and start its download, because
        // the flag decides which list gets the thumbnail.
        draft->ThumbnailDownloadedFirst = !itemLoadPreferences || itemLoadPreferences->ItemThumbnailsDownloadedFirst;
        // Comes before the insertion, which moves the key away.
        if (draft->Public) GiveToUser(*draft, key);
        AllItems.insert_or_assign(std::move(key), std::move(draft));
    }
}

std::vector<ReadItem> ItemStorage::ReadItemList(std::string_view text) {
    const Json::Value reply = Json::Parse(text);
    std::vector<ReadItem> items;
    for (const Json::Value& entry : ItemsOf(reply)) items.push_back(ReadOne(entry));
    return items;
}

std::shared_ptr<ItemListReading> ItemStorage::ReadItemListAside(std::shared_ptr<const std::string> text,
                                                                std::optional<ItemImportOptions> options) {
    auto reading = std::make_shared<ItemListReading>();
    // Held by the reading because the elements of its parts are views into this text.
    reading->_text = std::move(text);
    if (options) reading->_drafting = ItemDrafting{*options, AssetProvider, _appVersion};
    if (const auto elements = Json::SplitList(*reading->_text, "Items"); elements && !elements->empty()) {
        const std::size_t parts = std::min(elements->size(), ReadingParts);
        for (std::size_t part = 0; part < parts; ++part) {
            // One part ends where the next begins: 100 elements in 32 parts give 0 to 3, 3 to 6,
            // and at last 96 to 100. There are never more parts than elements, so none comes out
            // empty, which Start would take for the whole text.
            const auto begin = elements->begin() + std::ptrdiff_t(elements->size() * part / parts);
            const auto end = elements->begin() + std::ptrdiff_t(elements->size() * (part + 1) / parts);
            reading->_parts.push_back({.elements = {begin, end}});
        }
    } else {
        // A list that is empty or cannot be split becomes one part without elements; Start then
        // reads the whole text, with the errors of ReadItemList.
        reading->_parts.emplace_back();
    }
    ItemListReading::Start(reading);
    return reading;
}

void ItemStorage::DraftAside(const std::shared_ptr<ItemListReading>& reading, const ItemImportOptions& options) {
    reading->_drafting = ItemDrafting{options, AssetProvider, _appVersion};
    ItemListReading::Start(reading);
}

void ItemListReading::Start(const std::shared_ptr<ItemListReading>& reading) {
    // Set in full before the first part is handed out, or an early worker could bring the count to
    // zero while others have yet to start.
    reading->_remaining = reading->_parts.size();
    for (std::size_t part = 0; part < reading->_parts.size(); ++part) {
        // The captured pointer keeps the reading alive until the last worker is done, even if its
        // owner drops it. A worker changes only its own part, so no lock is needed, but _parts
        // must not change size meanwhile.
        Kiro::Workers::Run([reading, part] {
            Part& mine = reading->_parts[part];
            try {
                if (!mine.read && mine.elements.empty()) {
                    mine.items = ItemStorage::ReadItemList(*reading->_text);
                } else if (!mine.read) {
                    for (const std::string_view element : mine.elements)
                        mine.items.push_back(ReadOne(Json::Parse(element)));
                }
            } catch (...) {
                mine.failure = std::current_exception();
            }
            // Set after a failure too, so that a later Start goes straight to drafting and does
            // not read the part again.
            mine.read = true;
            if (reading->_drafting && !mine.failure) {
                for (ReadItem& item : mine.items) DraftQuietly(item, *reading->_drafting);
            }
            // Has to be the last step: the release pairs with the acquire in Ready, so a thread
            // that sees zero also sees the items and failures that the workers wrote.
            reading->_remaining.fetch_sub(1, std::memory_order_release);
        });
    }
}

std::vector<ReadItem> ItemListReading::Take() {
    std::vector<ReadItem> items;
    std::size_t count = 0;
    for (const Part& part : _parts) count += part.items.size();
    items.reserve(count);
    for (Part& part : _parts) {
        // Parts are visited in list order, and a part stops reading at its first bad element, so
        // the earliest failure is the one rethrown.
        if (part.failure) std::rethrow_exception(part.failure);
        std::ranges::move(part.items, std::back_inserter(items));
    }
    _parts.clear();
    return items;
}

void ItemStorage::AddNewItem(const Json::Value& item, bool includeThumbnail, bool downloadClothConstraints,
                             bool optionalClothConstraints) {
    const ItemImportOptions options{includeThumbnail, true, false, downloadClothConstraints, optionalClothConstraints};
    if (const auto draft = ProcessItemToken(BackendAvatarItem::FromJson(item), options))
        AllItems[Key(draft->GUID)] = draft;
}

void ItemStorage::GiveToUser(const ItemDraft& item, const std::string& key) {
    // _listedAs holds the one type under which a key is listed, so a key never stands twice.
    // Giving an item again keeps its place. If one listed as Head comes back as Cape, exchange
    // stores Cape and returns Head; the key leaves the Head list and joins the end of the Cape
    // list.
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
            // A missing date counts as 0, far outside the days that IsNewItemForUser looks at, so
            // the item does not appear as new.
            draft->TimeStamp = Json::Integer(unlocked, "UnlockDate").value_or(0);
            GiveToUser(*draft, Key(draft->GUID));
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
        // at() throws for a key that is not filed, so a listed key must stay in AllItems.
        const ItemDraftPtr& draft = AllItems.at(key);
        const bool fits = draft->FigureType == figureType || (!exclusive && draft->FigureType == AvatarType::Universal);
        // The type is checked again because an item imported anew with another type, and not
        // public, still stands in its old list.
        if (fits && draft->ItemType == type) drafts.push_back(draft);
    }
    return drafts;
}

// Counts all figure types, so it can exceed the number of drafts that GetAllDraftsWithType
// returns.
int ItemStorage::GetCountForDraftType(ItemType type) { return int(_allUserItemsByType[type].size()); }

ItemDraftPtr ItemStorage::GetItemDraft(std::string_view id) {
    const auto found = AllItems.find(Key(id));
    return found == AllItems.end() ? nullptr : found->second;
}

bool ItemStorage::IsNewItemForUser(const ItemDraft& item) {
    constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
    // The window is 7 * 86400 = 604800 seconds, edge included: an unlock exactly that long ago is
    // still new, one second more is not.
    return !item.Public && !KeyValueStore::Instance().HasKey(GetUnlockItemKeyForUser(item)) &&
           item.TimeStamp >= Time::UnixSeconds() - DaysBeforeItemConsideredSeen * secondsPerDay;
}

// Holds the user's id, so a viewed item counts as seen for that user alone; SetUserID has to run
// first.
std::string ItemStorage::GetUnlockItemKeyForUser(const ItemDraft& item) {
    // Filed in lower case, as the flags that earlier versions stored were.
    return "unlockedItem_" + Key(item.GUID) + "_userID_" + _userID;
}

void ItemStorage::SetItemAsViewedForUser(const ItemDraft& item) {
    // Only the presence of the key counts, not the text stored under it.
    KeyValueStore::Instance().SetString(GetUnlockItemKeyForUser(item), "");
}

// Returns the whole group, the part itself included, as a view into Aliases that lasts until that
// map changes. Types are walked in the order of ItemType, and a part that is in no group gets an
// empty span.
std::span<const std::string> ItemStorage::GetAliases(const std::string& partName, ItemType itemType) {
    for (const auto& [type, groups] : Aliases) {
        if (itemType != ItemType::Undefined && type != itemType) continue;
        for (const IDGroup& group : groups) {
            if (Utils::Has(group.IDs, partName)) return group.IDs;
        }
    }
    return {};
}

// The lists and the catalogue go together, or listed keys would lead to no draft. Aliases,
// provider, version and user id stay.
void ItemStorage::ClearItemMap() {
    _allUserItemsByType.clear();
    _listedAs.clear();
    AllItems.clear();
}

}  // namespace PLIX::ZadaviVIZ
