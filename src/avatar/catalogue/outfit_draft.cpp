/*
 * Turns an outfit, whether it comes as a stored record, as JSON text or as a random pick, into a
 * tree of catalogue items and a flat list of entities to download. Adopt stores the record and
 * copies the name and skin out of it. ReadRecipe then looks the record's items up in ItemStorage
 * to build OutfitItemTree, and PopulateDataEntities flattens that tree into dataEntities, so the
 * tree has to be read first. Reading and validating both report through State, which the later of
 * the two may overwrite.
 */
#include "avatar/catalogue/outfit_draft.h"

#include <nlohmann/json.hpp>

#include "avatar/catalogue/item_storage.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "frame/utils/collections.h"
#include "frame/utils/text.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;

namespace {

// Parsing is told not to throw, so malformed text becomes a discarded value. That has no
// "OutfitDraft" key and goes to FromJson as it is, like a bare outfit object.
BackendOutfitDraft ReadOutfitText(std::string_view text) {
    const auto json = Json::Value::parse(text, nullptr, false);
    return BackendOutfitDraft::FromJson(json.contains("OutfitDraft") ? Json::Member(json, "OutfitDraft") : json);
}

BackendOutfitItem RecordOf(const ItemDraft& draft, int fieldID = 0) {
    return {EnumName(draft.ItemType), draft.GUID, fieldID};
}

// One missing item anywhere below the node makes the whole call throw, because without a draft
// there is neither a type nor a GUID to write.
BackendOutfitItem RecordOf(const Node<OutfitItemInfo>& node) {
    if (!node.Value.ItemDraft) throw InvalidOperationError("An outfit with a missing item cannot be written");
    BackendOutfitItem record = RecordOf(*node.Value.ItemDraft, node.Value.FieldID);
    for (const auto& child : node) record.Item.push_back(RecordOf(*child));
    return record;
}

ItemDraftPtr RandomItem(ItemType type, AvatarType figureType) {
    const bool isHeadAccessory = type == ItemType::HeadAccessory;
    auto candidates = ItemStorage::GetAllDraftsWithType(type, figureType, !isHeadAccessory);
    // Unsupported drafts are dropped for all types; the name test applies to head accessories
    // alone.
    std::erase_if(candidates, [&](const ItemDraftPtr& draft) {
        return !draft->Supported || (isHeadAccessory && Utils::Contains(draft->ItemName, "beard_2"));
    });
    return Utils::RandomFromList(candidates);
}

// Torso, legs and head are required, and the lack of one gives nullopt. The hat is optional. All
// the records get field ID 0.
std::optional<BackendOutfitItem> RandomItems(AvatarType figureType) {
    const ItemDraftPtr torso = RandomItem(ItemType::Torso, figureType);
    const ItemDraftPtr legs = RandomItem(ItemType::Legs, figureType);
    const ItemDraftPtr head = RandomItem(ItemType::Head, figureType);
    if (!torso || !legs || !head) return std::nullopt;

    BackendOutfitItem root = RecordOf(*torso);
    // The head has to stay last, since the hat is hung on root.Item.back().
    root.Item = {RecordOf(*legs), RecordOf(*head)};
    if (const auto hat = RandomItem(ItemType::HeadAccessory, figureType)) root.Item.back().Item = {RecordOf(*hat)};
    return root;
}

}  // namespace

OutfitDraft::OutfitDraft(const ProviderPtr& provider, std::string id, AvatarType figureType, std::int64_t timeStamp,
                         BackendOutfitDraft record, std::string imagePath, bool userOutfit)
    : AvatarDraftObject(provider, std::move(id), figureType, timeStamp, std::move(imagePath)),
      State(OutfitState::Valid),
      UserOutfit(userOutfit) {
    Adopt(std::move(record));
}

OutfitDraft::OutfitDraft(const ProviderPtr& provider, std::string id, AvatarType figureType, std::int64_t timeStamp,
                         std::string outfitJson, std::string imagePath, bool userOutfit)
    : AvatarDraftObject(provider, std::move(id), figureType, timeStamp, std::move(imagePath)),
      UserOutfit(userOutfit),
      OutfitJson(std::move(outfitJson)) {
    // Reads the member, because the parameter has already been moved from. State is still
    // NotValidated here, and ReadRecipe changes it only when it finds a problem.
    Adopt(ReadOutfitText(OutfitJson));
    LoadOutfitData(true);
}

OutfitDraft::OutfitDraft(const ProviderPtr& provider, AvatarType figureType, std::string name,
                         std::span<const std::string> skinColors)
    : AvatarDraftObject(provider, Random::Guid(), figureType, Time::UnixSeconds(), {}) {
    auto items = RandomItems(figureType);
    // State must be decided before items is moved into the record below.
    State = items ? OutfitState::Valid : OutfitState::MissingItems;
    Status = EntityStatus::Partial;
    Adopt({std::move(name), EnumName(figureType), Utils::RandomFromList(skinColors), std::move(items)});
    OutfitJson = outfitDraftModel.ToOutfitObject();
    // Without items the recipe must not be read: ReadRecipe would find no root and turn
    // MissingItems into Corrupted.
    LoadOutfitData(State == OutfitState::Valid);
}

// The figure type is known only once the text has been parsed, so the other constructor runs with
// Undefined and the type is taken from the model afterwards. Validate then replaces whatever State
// reading the recipe left.
OutfitDraft::OutfitDraft(const ProviderPtr& provider, std::string id, std::string outfitJson)
    : OutfitDraft(provider, std::move(id), AvatarType::Undefined, Time::UnixSeconds(), std::move(outfitJson), {},
                  true) {
    FigureType = Utils::TryParseEnum<AvatarType>(outfitDraftModel.Type);
    Validate();
}

void OutfitDraft::Adopt(BackendOutfitDraft record) {
    outfitDraftModel = std::move(record);
    Name = outfitDraftModel.Name;
    OutfitSkinMat = outfitDraftModel.SkinMaterial;
}

// Prefers the tree, and falls back to the stored record while no tree has been read. With a tree,
// a missing item makes RecordOf throw.
std::string OutfitDraft::GenerateOutfitJsonFromItemInfoHierarchy(const std::string& name) const {
    return BackendOutfitDraft{name.empty() ? Name : name, EnumName(FigureType), OutfitSkinMat,
                              OutfitItemTree ? RecordOf(*OutfitItemTree) : outfitDraftModel.Item}
        .ToOutfitObject();
}

// Works on the stored record, so it needs no tree. It starts from Valid, and ValidateItem only
// ever replaces that with a failure.
void OutfitDraft::Validate() {
    if (!outfitDraftModel.Item) {
        State = OutfitState::Corrupted;
        return PLIXLogger::LogWarning(DATA_FETCHING, "An item had a null recipe");
    }
    State = OutfitState::Valid;
    ValidateItem(*outfitDraftModel.Item);
}

// Does not descend below a missing or unsupported item, but its siblings are still checked, and
// the last failure met decides State. With missing legs followed by an unsupported head, the
// outfit ends as Unsupported.
void OutfitDraft::ValidateItem(const BackendOutfitItem& item) {
    const ItemDraftPtr draft = ItemStorage::GetItemDraft(item.ItemId);
    if (!draft) {
        State = OutfitState::MissingItems;
        PLIXLogger::LogInfo(DATA_FETCHING, "An item '{0}' from outfit '{1}' Could not be found in ItemStorage",
                            item.ItemId, GUID);
    } else if (!draft->Supported) {
        State = OutfitState::Unsupported;
        PLIXLogger::LogInfo(DATA_FETCHING, "Unsupported item id '{0}' in outfit id '{1}'", item.ItemId, GUID);
    } else {
        for (const BackendOutfitItem& child : item.Item) ValidateItem(child);
    }
}

void OutfitDraft::ReadRecipe() {
    OutfitItemTree = outfitDraftModel.Item ? ReadNode(*outfitDraftModel.Item) : nullptr;
    if (!OutfitItemTree) State = OutfitState::Corrupted;
}

// A missing item still gets a node, with a null draft, so that its children keep their place in
// the tree. Users of the tree must therefore expect null drafts.
Node<OutfitItemInfo>::Ptr OutfitDraft::ReadNode(const BackendOutfitItem& item) {
    const ItemDraftPtr draft = ItemStorage::GetItemDraft(item.ItemId);
    if (!draft) {
        PLIXLogger::LogWarning(DATA_FETCHING, "An item could not be found in the items list: " + item.ItemId);
        State = OutfitState::MissingItems;
    } else if (!draft->FirstPart()) {
        // A later version of the app may well read it, so the outfit must not pass for broken.
        State = OutfitState::Unsupported;
    }
    auto node = Node<OutfitItemInfo>::Create({draft, item.SubslotId});
    for (const BackendOutfitItem& child : item.Item) node->Add(ReadNode(child));
    return node;
}

void OutfitDraft::LoadOutfitData(bool readRecipe) {
    // The qualified names bypass virtual dispatch, so these very versions run even for a derived
    // object. Without a tree, the second call leaves an empty list rather than none.
    if (readRecipe) OutfitDraft::ReadRecipe();
    OutfitDraft::PopulateDataEntities();
}

std::vector<ItemDraftPtr> OutfitDraft::GetItemDrafts() const {
    std::vector<ItemDraftPtr> drafts;
    if (!OutfitItemTree) return drafts;
    for (const auto& node : OutfitItemTree->SelfAndDescendants()) drafts.push_back(node->Value.ItemDraft);
    return drafts;
}

void OutfitDraft::ForgetUnloadedItems() {
    for (const ItemDraftPtr& draft : GetItemDrafts()) {
        if (!draft) continue;
        draft->ForgetIfUnloaded();
        // After the first Reset the outfit should no longer count as complete, so further unloaded
        // items leave it alone.
        if (!draft->IsComplete() && IsComplete()) Reset();
    }
}

bool OutfitDraft::HasItemName(std::string_view name) const {
    return std::ranges::any_of(GetItemDrafts(), [&](const auto& draft) { return draft && draft->ItemName == name; });
}

void OutfitDraft::SetItemDraftsState(EntityStatus status) {
    // Before dataEntities has been filled there is nothing to mark, and missing items are null
    // entries in it.
    for (const EntityPtr& entity : dataEntities.value_or(EntityList())) {
        if (entity) entity->Status = status;
    }
}

void OutfitDraft::Reset() { Status = IsPartial() || IsComplete() ? EntityStatus::Partial : EntityStatus::Init; }

std::shared_ptr<TextureAsset> OutfitDraft::Thumbnail() const {
    // The first slot of baseEntities is reserved for the thumbnail and must exist before this is
    // called. An empty slot gives null.
    return std::dynamic_pointer_cast<TextureAsset>(baseEntities->front());
}

void OutfitDraft::CreateThumbnail(bool force) {
    const auto existing = Thumbnail();
    if (existing && !force) return;
    // The old texture is unloaded even if something else still holds a pointer to it.
    if (existing) existing->UnloadResources();
    SetThumbnail(MakeThumbnail(PictureKind::OutfitPicture));
}

void OutfitDraft::PopulateBaseEntities() {
    if (IncludeThumbnail) CreateThumbnail(false);
}

void OutfitDraft::PopulateDataEntities() {
    const auto drafts = GetItemDrafts();
    dataEntities = EntityList(drafts.begin(), drafts.end());
}

}  // namespace PLIX::ZadaviVIZ
