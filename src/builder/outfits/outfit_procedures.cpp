#include "builder/outfits/outfit_procedures.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "assets/entities/request_operator.h"
#include "builder/log_categories.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/zavure_zezorod.h"
#include "frame/logger.h"
#include "frame/utils/json.h"
#include "frame/utils/text.h"

namespace PLIX::AB {

using enum EntityStatus;
using ZavureZezorodLogCategories::OUTFITS;

namespace {

using StatusHandler = std::function<void(EntityStatus)>;

constexpr int Priority = 1;

const ZavureZezorodAssetProvider& Inventory() { return *ZavureZezorod::Instance->Provider(); }

void Schedule(EntityPtr entity, EntityResultHandler handler) {
    RequestOperator::Instance().ScheduleSingle(std::move(entity), std::move(handler), Priority);
}

void Report(const EntityResultHandler& handler, EntityStatus status, const EntityPtr& entity) {
    if (handler) handler(status, entity);
}

/// Asks the inventory for what it holds now, after a write whose answer was lost, and gives `then` its reply text, or
/// nothing when that cannot be had either.
void AskInventory(ZavureZezorodAssetProvider::JsonAssetPtr asset,
                  std::function<void(std::optional<std::string>)> then) {
    Schedule(std::move(asset), [then = std::move(then)](EntityStatus status, const EntityPtr& reply) {
        then(status == Complete && reply ? static_cast<const JsonAsset&>(*reply).JsonText : std::nullopt);
    });
}

/// Saves that the inventory may have stored, or may still store, unknown to the builder: their answer was lost, and
/// the inventory could not be asked, or has not carried them out yet as far as the builder knows. With each is the body
/// that was sent. Saving such an outfit again, or deleting it, first looks for it in the inventory.
std::vector<std::pair<std::weak_ptr<OutfitDraft>, std::string>> unsettled;

auto FindUnsettled(const OutfitDraftPtr& outfit) {
    std::erase_if(unsettled, [](const auto& entry) { return entry.first.expired(); });
    return std::ranges::find_if(unsettled, [&](const auto& entry) { return entry.first.lock() == outfit; });
}

/// The body of the outfit's unsettled save, which it is no longer; nothing when it has none.
std::optional<std::string> TakeUnsettled(const OutfitDraftPtr& outfit) {
    const auto earlier = FindUnsettled(outfit);
    if (earlier == unsettled.end()) return std::nullopt;
    std::string body = std::move(earlier->second);
    unsettled.erase(earlier);
    return body;
}

void RememberUnsettled(const OutfitDraftPtr& outfit, const std::string& body) {
    TakeUnsettled(outfit);
    unsettled.emplace_back(outfit, body);
}

/// Asks the inventory whether an add with this body has stored the outfit. `then` gets Complete when it has: the outfit
/// then has its id, and what it replaced has left the store. It gets `failure` when that cannot be known, and the save
/// is remembered as unsettled. `notStored` runs when it has not been stored; so does a save that may still be carried
/// out, since its request got no answer (`mayLand`), and it is remembered as unsettled too.
void Settle(const OutfitDraftPtr& outfit, const std::string& body, EntityStatus failure, bool mayLand,
            StatusHandler then, std::function<void()> notStored) {
    AskInventory(Inventory().UserOutfitsAsset(), [=](const std::optional<std::string>& outfits) {
        std::optional<std::string> id;
        bool known = false;
        try {
            if (outfits) id = OutfitStorage::FindAddedOutfit(*outfits, body, outfit.get());
            known = bool(outfits);
        } catch (const FormatError& error) {
            PLIXLogger::LogWarning(OUTFITS, "The user's outfits cannot be read: {0}", error.what());
        }
        if (id) {
            PLIXLogger::LogInfo(OUTFITS, "A save whose answer was lost is stored as {0}", *id);
            outfit->GUID = *id;
            outfit->ImagePath = Inventory().BuilderEndpoints().NewOutfitImage();
            const std::string replaced = Json::Text(Json::Parse(body), "OutfitId");
            OutfitStorage::OutfitList gone;
            for (const OutfitDraftPtr& other : OutfitStorage::Outfits) {
                if (other != outfit && !replaced.empty() && Utils::EqualsIgnoringCase(other->GUID, replaced))
                    gone.push_back(other);
            }
            OutfitStorage::PurgeInvalidOutfits(gone);
            return then(Complete);
        }
        if (!known || mayLand) RememberUnsettled(outfit, body);
        known ? notStored() : then(failure);
    });
}

/// A failed request that got an answer has been carried out, or never will be. Without one (a reset, a time-out) it may
/// still be on its way; the host reports both as network failures.
bool MayLand(EntityStatus status) { return status == FailedNetwork; }

/// On success the outfit has its new id by the time `then` runs. An add whose answer is lost may have been stored all
/// the same, and sending it again could store it twice; so the inventory is first asked whether it holds it.
void Send(const OutfitDraftPtr& outfit, bool setActive, const std::string& updateID, StatusHandler then) {
    const auto request = Inventory().UploadOutfitAsset(*outfit, setActive, updateID);
    const std::string body = request->JsonText.value_or("");
    Schedule(request, [=](EntityStatus status, const EntityPtr& reply) {
        try {
            if (status == Complete) {
                const auto answer = OutfitStorage::ReadNewOutfitResponse(static_cast<const JsonAsset&>(*reply));
                if (answer.id != OutfitStorage::PlaceholderId) {
                    OutfitProcedures::SetNewOutfitProperties(static_cast<const JsonAsset&>(*reply), *outfit);
                } else {
                    PLIXLogger::LogWarning(OUTFITS, "The reply to a save names no outfit");
                    status = FailedData;
                }
            }
        } catch (const FormatError& error) {
            PLIXLogger::LogWarning(OUTFITS, "The reply to a save cannot be read: {0}", error.what());
            status = FailedData;
        }
        if (status == Complete) return then(Complete);
        Settle(outfit, body, status, MayLand(status), then, [=] { then(status); });
    });
}

/// An outfit whose earlier save is unsettled is first looked for in the inventory. `stored` runs when it is found, and
/// `notStored` when it is known not to be there; the handler gets the failure when that cannot be known.
void SettleEarlier(const OutfitDraftPtr& outfit, const std::string& body, StatusHandler stored, StatusHandler then,
                   std::function<void()> notStored) {
    const bool madeProfile = Json::Text(Json::Parse(body), "SetActive") == "true";
    const auto found = [=](EntityStatus status) {
        const OutfitDraftPtr profile = OutfitProcedures::TargetUserOutfit;
        if (status != Complete) return then(status);
        if (!madeProfile || !profile || profile == outfit) return stored(Complete);
        // The earlier save made it the profile outfit too, which nobody was shown. Until the profile is back, the
        // inventory and the wardrobe differ, so this is asked again next time.
        OutfitProcedures::SelectProfileOutfit(profile, [=](EntityStatus restored, const EntityPtr&) {
            if (restored == Complete) return stored(Complete);
            RememberUnsettled(outfit, body);
            then(restored);
        });
    };
    Settle(outfit, body, FailedNetwork, false, found, std::move(notStored));
}

void Upload(const OutfitDraftPtr& outfit, bool setActive, const std::string& updateID, StatusHandler then) {
    const auto earlier = updateID.empty() ? TakeUnsettled(outfit) : std::nullopt;
    if (!earlier) return Send(outfit, setActive, updateID, std::move(then));
    SettleEarlier(outfit, *earlier, then, then, [=] { Send(outfit, setActive, updateID, then); });
}

/// Whether the inventory holds an outfit of this id; nothing when it cannot be asked.
void AskWhetherHeld(const std::string& id, std::function<void(std::optional<bool>)> then) {
    AskInventory(Inventory().UserOutfitsAsset(), [=](const std::optional<std::string>& outfits) {
        std::optional<bool> held;
        try {
            if (outfits) {
                held = std::ranges::any_of(
                    BackendOutfitsJsonModel::FromJson(*outfits).Outfits,
                    [&](const BackendOutfit& other) { return Utils::EqualsIgnoringCase(other.Id, id); });
            }
        } catch (const FormatError& error) {
            PLIXLogger::LogWarning(OUTFITS, "The user's outfits cannot be read: {0}", error.what());
        }
        then(held);
    });
}

}  // namespace

bool OutfitProcedures::IsUnsettled(const OutfitDraftPtr& outfit) { return FindUnsettled(outfit) != unsettled.end(); }

void OutfitProcedures::SetNewOutfitProperties(const JsonAsset& reply, OutfitDraft& outfit) {
    const auto [id, imageAddress] = OutfitStorage::ReadNewOutfitResponse(reply);
    outfit.GUID = id;
    outfit.ImagePath = imageAddress;
}

void OutfitProcedures::ValidateFirstAvatar(const JsonAsset* profileOutfitAsset, Handler handler) {
    try {
        TargetUserOutfit = OutfitStorage::LoadLoggedUserOutfit(profileOutfitAsset);
    } catch (const FormatError& error) {
        PLIXLogger::LogWarning(OUTFITS, "The profile outfit cannot be read: {0}", error.what());
        return Report(handler, FailedData, nullptr);
    }
    const bool wasNamed = bool(TargetUserOutfit);
    if (wasNamed && TargetUserOutfit->State == OutfitState::Valid) return DeleteMarkedOutfits(handler);

    TargetUserOutfit = wasNamed ? OutfitStorage::GetFirstValidOutfit() : OutfitStorage::GetRandomOutfitFromStorage();
    if (!TargetUserOutfit) {
        PLIXLogger::LogWarning(OUTFITS, "No avatar found for user");
        return Report(handler, FailedData, nullptr);
    }
    if (!wasNamed) return SelectProfileOutfit(TargetUserOutfit, handler);
    SelectProfileOutfit(TargetUserOutfit, [=](EntityStatus status, const EntityPtr&) {
        status == Complete ? DeleteMarkedOutfits(handler) : Report(handler, status, TargetUserOutfit);
    });
}

void OutfitProcedures::SelectProfileOutfit(OutfitDraftPtr outfit, Handler handler) {
    const auto chosen = [=](const EntityPtr& asset) {
        TargetUserOutfit = outfit;
        Report(handler, Complete, asset);
    };
    Schedule(Inventory().SetOutfitAsset(outfit->GUID), [=](EntityStatus status, const EntityPtr& asset) {
        if (status == Complete) return chosen(asset);
        // The answer may be all that was lost.
        AskInventory(Inventory().CurrentOutfitForUserAsset(), [=](const std::optional<std::string>& reply) {
            std::string named;
            try {
                if (reply && !reply->empty()) named = Json::Text(Json::Parse(*reply), "Id");
            } catch (const FormatError& error) {
                PLIXLogger::LogWarning(OUTFITS, "The profile outfit cannot be read: {0}", error.what());
            }
            !named.empty() && Utils::EqualsIgnoringCase(named, outfit->GUID) ? chosen(asset)
                                                                             : Report(handler, status, asset);
        });
    });
}

void OutfitProcedures::DeleteMarkedOutfits(Handler handler) {
    EntityList requests;
    for (const auto& outfit : OutfitStorage::GetAllMarkedForDeleteOutfits()) {
        requests.push_back(Inventory().DeleteOutfitAsset(outfit->GUID));
    }
    const auto finish = [=](EntityStatus status) {
        if (status == Complete) OutfitStorage::PurgeInvalidOutfits(OutfitStorage::GetAllMarkedForDeleteOutfits());
        Report(handler, status, nullptr);
    };
    RequestOperator::Instance().ScheduleMany(std::move(requests), nullptr, Priority, finish, true);
}

void OutfitProcedures::UploadOutfit(OutfitDraftPtr outfit, Handler handler) {
    Upload(outfit, false, {}, [=](EntityStatus status) { Report(handler, status, outfit); });
}

void OutfitProcedures::UploadNewRandomOutfit(OutfitDraftPtr outfit, Handler handler) {
    // The outfit keeps this callback, so the callback takes the outfit from its argument and does not hold it.
    Schedule(std::move(outfit), [handler](EntityStatus download, const EntityPtr& entity) {
        if (download != Complete) return Report(handler, download, entity);
        const auto loaded = std::static_pointer_cast<OutfitDraft>(entity);
        Upload(loaded, false, {}, [=](EntityStatus upload) {
            if (upload == Complete) OutfitStorage::AddOutfit(loaded);
            Report(handler, upload, loaded);
        });
    });
}

void OutfitProcedures::LoadNewRandomOutfit(AvatarType figureType, Handler handler) {
    Schedule(OutfitStorage::GenerateNewRandomOutfit(figureType), std::move(handler));
}

void OutfitProcedures::UpdateOutfit(const OutfitDraft::ProviderPtr& provider, Handler handler, const Avatar& avatar,
                                    OutfitDraftPtr current, bool userOutfit, bool setActive) {
    const OutfitDraftPtr edited = OutfitStorage::CreateOutfitFromItemHierarchy(provider, current->GUID, avatar);
    if (userOutfit) OutfitStorage::AddOutfit(edited);
    Upload(edited, setActive && !userOutfit, userOutfit ? current->GUID : "", [=](EntityStatus status) {
        if (userOutfit && status == Complete) OutfitStorage::RemoveOutfit(current);
        OutfitStorage::AddOutfit(edited);
        Report(handler, status, edited);
    });
}

void OutfitProcedures::DeleteAvatar(OutfitDraftPtr next, OutfitDraftPtr profile, OutfitDraftPtr toDelete,
                                    Handler handler) {
    if (toDelete != profile) return DeleteOutfit(handler, toDelete);
    SelectProfileOutfit(next, [=](EntityStatus status, const EntityPtr&) {
        status == Complete ? DeleteOutfit(handler, toDelete) : Report(handler, status, toDelete);
    });
}

void OutfitProcedures::DeleteOutfit(Handler handler, OutfitDraftPtr outfit) {
    const auto deleted = [=] {
        OutfitStorage::RemoveOutfit(outfit);
        Report(handler, Complete, outfit);
    };
    // The inventory may hold it under an id that the builder has yet to learn.
    if (const auto earlier = TakeUnsettled(outfit)) {
        const auto failed = [=](EntityStatus status) { Report(handler, status, outfit); };
        return SettleEarlier(outfit, *earlier, [=](EntityStatus) { DeleteOutfit(handler, outfit); }, failed, deleted);
    }
    Schedule(Inventory().DeleteOutfitAsset(outfit->GUID), [=](EntityStatus status, const EntityPtr&) {
        if (status == Complete) return deleted();
        // The answer may be all that was lost.
        AskWhetherHeld(outfit->GUID,
                       [=](std::optional<bool> held) { held == false ? deleted() : Report(handler, status, outfit); });
    });
}

void OutfitProcedures::ShareAvatar(const std::string& outfitJson, const std::string& shareParameters, Handler handler) {
    Schedule(Inventory().ShareAvatarAsset(outfitJson, shareParameters), std::move(handler));
}

}  // namespace PLIX::AB
