#pragma once

#include <atomic>
#include <exception>
#include <map>
#include <span>
#include <unordered_map>

#include "assets/types/text_assets.h"
#include "avatar/catalogue/item_draft.h"
#include "frame/application/version.h"

namespace PLIX::ZadaviVIZ {

/// Part ids that stand for each other as hosts of items.
struct IDGroup {
    std::string Name;
    std::vector<std::string> IDs;
};

/// What the drafts of an import will download besides their bricks.
struct ItemImportOptions {
    bool IncludeItemThumbnails = false;
    bool IncludeFacialExpressions = false;
    bool OptionalFacialExpressions = false;
    bool DownloadClothConstraints = false;
    bool OptionalClothConstraints = false;
};

struct ZavureZezorodItemLoadPreferencesSO {
    bool UseSingleItemLoad = false;
    bool ItemThumbnailsDownloadedFirst = true;
    bool IsPerformanceLoggingEnabled = false;
    bool UnloadResourcesOnEachCategoryLoad = true;
};

/// An item of a list that was read apart from the catalogue: its record, and its model unless that could not be read
/// quietly, in which case the import reads it again and says why it fails. Once drafted aside, only the draft is left.
struct ReadItem {
    BackendAvatarItem record;
    std::shared_ptr<QORLib::Model> model;
    ItemDraftPtr draft;
    std::string key;  ///< Where the draft is filed.
};

/// What items are drafted with: the import's options, and the catalogue's provider and version as they were when the
/// import began, so that a worker never reads what the main thread may set again.
struct ItemDrafting {
    ItemImportOptions options;
    std::shared_ptr<AvatarBaseAssetProvider> provider;
    Version appVersion;
};

/// An item list that the worker threads read, in parts, while frames go on. None of it reaches the catalogue until
/// ItemStorage::ImportFullItemList takes it whole, once it is ready. Main thread only.
class ItemListReading {
public:
    bool Ready() const { return _remaining.load(std::memory_order_acquire) == 0; }
    /// Whether the workers make the drafts too.
    bool Drafts() const { return _drafting.has_value(); }
    /// The items in the order of the list. Throws as reading the text in one piece would. Once only, when ready.
    std::vector<ReadItem> Take();

private:
    friend class ItemStorage;

    /// Elements of the list, or else the whole text.
    struct Part {
        std::vector<std::string_view> elements;
        std::vector<ReadItem> items;
        std::exception_ptr failure;
        bool read = false;
    };

    /// Reads the parts that are not read yet on the workers and, once the options are known, drafts their items.
    static void Start(const std::shared_ptr<ItemListReading>& reading);

    std::shared_ptr<const std::string> _text;
    std::vector<Part> _parts;
    std::optional<ItemDrafting> _drafting;
    std::atomic<std::size_t> _remaining = 0;
};

/// The process-wide catalogue: every item, and which of them the user has. A draft keeps its id as the catalogue wrote
/// it; ids are compared without regard to case, so the maps are keyed by the id in lower case.
class ItemStorage {
public:
    static constexpr int DaysBeforeItemConsideredSeen = 7;

    static inline std::unordered_map<std::string, ItemDraftPtr> AllItems;
    static inline std::map<ItemType, std::vector<IDGroup>> Aliases;
    static inline std::shared_ptr<AvatarBaseAssetProvider> AssetProvider;
    /// Colour ids of the material library.
    static inline const std::map<AvatarType, std::vector<std::string>> SkinColorSelectionIDs{
        {AvatarType::Brickling, {"650"}}, {AvatarType::Puppet, {"651", "652"}}};

    static void Configure(const Version& appVersion, std::shared_ptr<AvatarBaseAssetProvider> provider);
    static void SetUserID(std::string userID) { _userID = std::move(userID); }

    /// Reads {"Items": [...]}, or a bare array. An item replaces an earlier one with its id.
    /// Throws, and changes nothing, when the list or the model of an item cannot be read.
    static void ImportFullItemList(std::string_view text, const ItemImportOptions& options,
                                   const ZavureZezorodItemLoadPreferencesSO* itemLoadPreferences = nullptr);
    /// The same, for a list read already.
    static void ImportFullItemList(std::vector<ReadItem> items, const ItemImportOptions& options,
                                   const ZavureZezorodItemLoadPreferencesSO* itemLoadPreferences = nullptr);
    /// Reads an item list without touching the catalogue. Throws FormatError when it cannot be read. Any thread.
    static std::vector<ReadItem> ReadItemList(std::string_view text);
    /// Starts reading an item list on the worker threads. A large catalogue then costs no frame its reading. With the
    /// options of the import, the workers also make the drafts, and the import only files them.
    static std::shared_ptr<ItemListReading> ReadItemListAside(std::shared_ptr<const std::string> text,
                                                              std::optional<ItemImportOptions> options = {});
    /// Makes the drafts of a list that was read aside before the options were known. Once, when ready; it is ready
    /// again when they are made.
    static void DraftAside(const std::shared_ptr<ItemListReading>& reading, const ItemImportOptions& options);
    /// Null, with a warning, for an unknown item type or figure type. The model is read from the record unless given.
    static ItemDraftPtr ProcessItemToken(const BackendAvatarItem& record, const ItemImportOptions& options,
                                         std::shared_ptr<QORLib::Model> model = nullptr);
    /// The same, with what it drafts with given. Any thread.
    static ItemDraftPtr Draft(const BackendAvatarItem& record, const ItemDrafting& drafting,
                              std::shared_ptr<QORLib::Model> model = nullptr);
    /// Adds one item to the catalogue, but not to the user's items.
    static void AddNewItem(const Json::Value& item, bool includeThumbnail, bool downloadClothConstraints,
                           bool optionalClothConstraints);

    /// Gives the user the items of [{"ItemId", "UnlockDate"}], bare or under "Items". Throws for any other text.
    static void ReadUnlockedItems(std::string_view text);
    static void ReadUnlockedItems(const JsonAsset& asset) { ReadUnlockedItems(asset.JsonText.value_or("")); }

    /// The user's items: the public ones in catalogue order, then the unlocked ones.
    /// Unless `exclusive`, Universal items count for every figure type.
    static std::vector<ItemDraftPtr> GetAllDraftsWithType(ItemType type, AvatarType figureType, bool exclusive);
    static int GetCountForDraftType(ItemType type);
    static ItemDraftPtr GetItemDraft(std::string_view id);

    /// Unlocked within the last week, and not yet looked at on this device.
    static bool IsNewItemForUser(const ItemDraft& item);
    static std::string GetUnlockItemKeyForUser(const ItemDraft& item);
    static void SetItemAsViewedForUser(const ItemDraft& item);

    /// The first alias group that holds the part, among those of one type or, for Undefined, of all.
    static std::span<const std::string> GetAliases(const std::string& partName,
                                                   ItemType itemType = ItemType::Undefined);

    static void ClearItemMap();

private:
    /// `key` is where the item is filed.
    static void GiveToUser(const ItemDraft& item, const std::string& key);

    static inline std::map<ItemType, std::vector<std::string>> _allUserItemsByType;
    static inline std::unordered_map<std::string, ItemType> _listedAs;
    static inline Version _appVersion;
    static inline std::string _userID;
};

}  // namespace PLIX::ZadaviVIZ
