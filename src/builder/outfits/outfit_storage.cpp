/*
 * Keeps the list of outfits that the builder knows, fills it from the inventory's JSON and answers
 * questions about it by id, state, type and owner. The list queries go through Where and return
 * lists of their own, so a caller may change the store while walking a result. Ids are compared
 * without regard to letter case. Outfits created here from an avatar or at random enter the store
 * only when someone calls AddOutfit. FindAddedOutfit recognises a save whose answer was lost by
 * comparing what was sent with what the inventory lists.
 */
#include "builder/outfits/outfit_storage.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ranges>

#include "avatar/catalogue/item_storage.h"
#include "avatar/figure/avatar.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/zavure_zezorod.h"
#include "engine/core/clock.h"
#include "frame/enums.h"
#include "frame/errors.h"
#include "frame/utils/collections.h"
#include "frame/utils/json.h"
#include "frame/utils/text.h"

namespace PLIX::AB {

using OutfitList = OutfitStorage::OutfitList;

namespace {

// Keeps the store's order, on which the callers that take the first match depend. Every entry is
// dereferenced, so the store must not hold a null pointer.
OutfitList Where(const std::function<bool(const OutfitDraft&)>& holds) {
    OutfitList found;
    for (const OutfitDraftPtr& outfit : OutfitStorage::Outfits) {
        if (holds(*outfit)) found.push_back(outfit);
    }
    return found;
}

OutfitDraftPtr FirstOf(const OutfitList& outfits) { return outfits.empty() ? nullptr : outfits.front(); }

/// The "Id" of a reply; nothing when the reply is empty.
std::optional<std::string> IdIn(const JsonAsset& reply) {
    // A missing text and an empty one both count as no reply; anything else must parse as an
    // object.
    if (reply.JsonText.value_or("").empty()) return {};
    const Json::Value json = Json::Parse(*reply.JsonText);
    if (!json.is_object()) throw FormatError("The inventory's reply is not a JSON object");
    return Json::Text(json, "Id");
}

/// What an outfit wears, in a form that leaves out what the inventory may write differently: the letter case of ids,
/// slots and type, the name, and the order in which an item carries the others.
std::string Wears(const BackendOutfitItem& item) {
    std::vector<std::string> carried;
    for (const BackendOutfitItem& child : item.Item) carried.push_back(Wears(child));
    // Without the sort, the same items listed in another order would count as another outfit.
    std::ranges::sort(carried);
    // The brackets keep the nesting: a "Hat" with id "A1" and subslot 0 that carries a "Pin" with
    // id "B2" and subslot 1 gives "hat:a1:0(pin:b2:1(),)".
    std::string text =
        Utils::ToLower(item.Slot) + ":" + Utils::ToLower(item.ItemId) + ":" + std::to_string(item.SubslotId) + "(";
    for (const std::string& child : carried) text += child + ",";
    return text + ")";
}

std::string Wears(const BackendOutfitDraft& outfit) {
    return Utils::ToLower(outfit.Type) + "/" + Utils::ToLower(outfit.SkinMaterial) + "/" +
           (outfit.Item ? Wears(*outfit.Item) : "");
}

std::string CustomName(AvatarType figureType) { return "Custom" + EnumName(figureType); }

/// Tenths of a microsecond since the year 1, which sort after every time stamp that the service hands out.
std::int64_t TicksNow() {
    // Unix time 0 gives 621,355,968,000,000,000, which needs 64 bits. The clock counts whole
    // seconds, so outfits made within one second share a stamp. Imported outfits carry plain Unix
    // seconds, a far smaller number.
    constexpr std::int64_t SecondsBefore1970 = 62'135'596'800, TicksPerSecond = 10'000'000;
    return (Time::UnixSeconds() + SecondsBefore1970) * TicksPerSecond;
}

}  // namespace

// Merges the records into the store: a known id gets a new object in its old position, a new id
// goes to the end, and outfits that the JSON does not mention stay. Whoever holds the earlier
// pointer keeps the earlier object.
void OutfitStorage::ImportAvatarInventoryWardrobe(std::string_view json) {
    for (BackendOutfit& record : BackendOutfitsJsonModel::FromJson(json).Outfits) {
        // Read before the draft is moved out of the record below.
        const auto figureType = Utils::TryParseEnum<AvatarType>(record.OutfitDraft.Type);
        const auto outfit = std::make_shared<OutfitDraft>(ZavureZezorod::Instance->Provider(), record.Id, figureType,
                                                          Time::UnixSeconds(), std::move(record.OutfitDraft),
                                                          record.Images.avatarbuilderoutfit, record.UserCreated);
        outfit->IncludeThumbnail = true;

        const auto earlier = std::ranges::find_if(
            Outfits, [&](const OutfitDraftPtr& other) { return Utils::EqualsIgnoringCase(other->GUID, outfit->GUID); });
        (earlier != Outfits.end() ? *earlier : Outfits.emplace_back()) = outfit;
    }
}

// Presence goes by the object and not by its id, so UpdateOutfit can add the edited outfit while
// the one it replaces, with the same id, is still there.
void OutfitStorage::AddOutfit(OutfitDraftPtr outfit) {
    if (!Utils::Has(Outfits, outfit)) Outfits.push_back(std::move(outfit));
}

void OutfitStorage::PurgeInvalidOutfits(const OutfitList& targets) {
    // Walks a copy, so that the loop stays valid if `targets` is the store's own list, which
    // RemoveOutfit changes.
    for (const OutfitDraftPtr& outfit : OutfitList(targets)) RemoveOutfit(outfit);
}

OutfitDraftPtr OutfitStorage::GetOutfitById(std::string_view id) {
    return FirstOf(Where([&](const OutfitDraft& outfit) { return Utils::EqualsIgnoringCase(outfit.GUID, id); }));
}

// Null stands alike for no asset, an empty reply and an id that the store does not hold. A reply
// that is not an object throws FormatError, which ValidateFirstAvatar catches.
OutfitDraftPtr OutfitStorage::LoadLoggedUserOutfit(const JsonAsset* profileOutfitAsset) {
    const auto id = profileOutfitAsset ? IdIn(*profileOutfitAsset) : std::nullopt;
    return id ? GetOutfitById(*id) : nullptr;
}

OutfitDraftPtr OutfitStorage::GetFirstValidOutfit() { return FirstOf(GetAllTypedOutfits(AvatarType::Universal)); }

OutfitDraftPtr OutfitStorage::GetRandomOutfitFromStorage() { return Utils::RandomFromList(Outfits); }

// Public outfits in these states are not listed, since DeleteMarkedOutfits sends a delete request
// for each result.
OutfitList OutfitStorage::GetAllMarkedForDeleteOutfits() {
    return Where([](const OutfitDraft& outfit) {
        return outfit.UserOutfit &&
               (outfit.State == OutfitState::Corrupted || outfit.State == OutfitState::MissingItems);
    });
}

// Universal works as a wildcard here: it accepts valid outfits of every figure type.
OutfitList OutfitStorage::GetAllTypedOutfits(AvatarType preferredType) {
    return Where([&](const OutfitDraft& outfit) {
        return outfit.State == OutfitState::Valid &&
               (preferredType == AvatarType::Universal || outfit.FigureType == preferredType);
    });
}

OutfitList OutfitStorage::GetAllInvalidOutfits() {
    return Where([](const OutfitDraft& outfit) { return outfit.State != OutfitState::Valid; });
}

OutfitList OutfitStorage::GetPublicOutfits() {
    return Where([](const OutfitDraft& outfit) { return !outfit.UserOutfit; });
}

// A pointer to a data member serves as the predicate: std::function reads that flag from each
// outfit.
OutfitList OutfitStorage::GetCustomOutfits() { return Where(&OutfitDraft::UserOutfit); }

// The names come in lower case, so a name to be looked up among them must be lowered too.
std::vector<std::string> OutfitStorage::GetPublicOutfitsNamesList() {
    std::vector<std::string> names;
    for (const OutfitDraftPtr& outfit : GetPublicOutfits()) names.push_back(Utils::ToLower(outfit->Name));
    return names;
}

OutfitDraftPtr OutfitStorage::CreateOutfitFromItemHierarchy(const OutfitDraft::ProviderPtr& provider, std::string id,
                                                            const Avatar& avatar) {
    const AvatarType figureType = avatar.FigureType();
    const auto outfit =
        std::make_shared<OutfitDraft>(provider, std::move(id), figureType, TicksNow(),
                                      avatar.MakeOutfitJsonFromAvatarProperties(CustomName(figureType)), "", true);
    // The draft is built from a figure that already wears its items, so it is marked as loaded
    // without a download. GetAllTypedOutfits would pass over it if it were not Valid.
    outfit->State = OutfitState::Valid;
    outfit->Status = EntityStatus::Complete;
    outfit->IncludeThumbnail = false;
    return outfit;
}

OutfitDraftPtr OutfitStorage::GenerateNewRandomOutfit(AvatarType figureType) {
    // A figure type without an entry gets an empty list of skins; `at` alone would throw for it.
    const auto& skins = ItemStorage::SkinColorSelectionIDs;
    return std::make_shared<OutfitDraft>(
        ZavureZezorod::Instance->Provider(), figureType, CustomName(figureType),
        skins.contains(figureType) ? skins.at(figureType) : std::vector<std::string>());
}

// An empty reply gives PlaceholderId, which the upload workflow treats as a failure, while a reply
// with an empty id throws. The picture is the common one for new outfits and does not come from
// the reply.
OutfitStorage::NewOutfit OutfitStorage::ReadNewOutfitResponse(const JsonAsset& asset) {
    const std::string id = IdIn(asset).value_or(std::string(PlaceholderId));
    if (id.empty()) throw FormatError("The inventory's reply names no outfit");
    return {id, ZavureZezorod::Instance->Provider()->BuilderEndpoints().NewOutfitImage()};
}

// `addBody` is the text that UploadOutfitAsset made, and `saved` the outfit it was made from.
// Nothing is returned when no listed outfit can be that save.
std::optional<std::string> OutfitStorage::FindAddedOutfit(std::string_view userOutfits, std::string_view addBody,
                                                          const OutfitDraft* saved) {
    const Json::Value body = Json::Parse(addBody);
    const std::string replaced = Json::Text(body, "OutfitId");
    const std::string sent = Wears(BackendOutfitDraft::FromJson(Json::Member(body, "OutfitDraft")));
    const auto outfits = BackendOutfitsJsonModel::FromJson(userOutfits).Outfits;
    // An outfit without an id could never be named again.
    const auto wearsIt = [&](const BackendOutfit& outfit) {
        return outfit.UserCreated && !outfit.Id.empty() && Wears(outfit.OutfitDraft) == sent;
    };
    // A replacement keeps its id. Only when that outfit had gone does the inventory store it under a new one.
    if (!replaced.empty()) {
        const auto held = std::ranges::find_if(
            outfits, [&](const BackendOutfit& outfit) { return Utils::EqualsIgnoringCase(outfit.Id, replaced); });
        // The search ends here even when the clothes differ: the replacement has then not been
        // carried out, and a lookalike under another id must not be taken for it.
        if (held != outfits.end()) return wearsIt(*held) ? std::optional(held->Id) : std::nullopt;
    }
    // An id that another outfit in the store already has belongs to that outfit, even if both wear
    // the same. `saved` itself is left out, since its own id must not rule out a match.
    const auto unknown = [&](const std::string& id) {
        return std::ranges::none_of(Outfits, [&](const OutfitDraftPtr& outfit) {
            return outfit.get() != saved && Utils::EqualsIgnoringCase(outfit->GUID, id);
        });
    };
    // The newest first: the inventory lists the user's outfits from the oldest.
    for (const BackendOutfit& outfit : outfits | std::views::reverse) {
        // If the inventory lists 1, 2 and 3, where 2 and 3 wear what was sent and the store has 3
        // under another outfit, then 3 is skipped and 2 is returned.
        if (wearsIt(outfit) && unknown(outfit.Id)) return outfit.Id;
    }
    return std::nullopt;
}

}  // namespace PLIX::AB
