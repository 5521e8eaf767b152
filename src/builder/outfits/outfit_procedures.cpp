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

/// New outfits whose add may have been stored, unknown to the builder: neither the answer nor the inventory could be
/// had. With each is the body that was sent.
std::vector<std::pair<std::weak_ptr<OutfitDraft>, std::string>> unsettled;

auto FindUnsettled(const OutfitDraftPtr& outfit) {
    std::erase_if(unsettled, [](const auto& entry) { return entry.first.expired(); });
    return std::ranges::find_if(unsettled, [&](const auto& entry) { return entry.first.lock() == outfit; });
}

/// Asks the inventory whether an add with this body has stored the outfit. `then` gets Complete when it has, and the
/// outfit then has its id; `failure` when that cannot be known, and a new outfit is remembered; `notStored` runs when
/// it has not.
void Settle(const OutfitDraftPtr& outfit, const std::string& body, bool isNew, EntityStatus failure, StatusHandler then,
            std::function<void()> notStored) {
    AskInventory(Inventory().UserOutfitsAsset(), [=](const std::optional<std::string>& outfits) {
        std::optional<std::string> id;
        bool known = false;
        try {
            if (outfits) id = OutfitStorage::FindAddedOutfit(*outfits, body);
            known = bool(outfits);
        } catch (const FormatError& error) {
            PLIXLogger::LogWarning(OUTFITS, "The user's outfits cannot be read: {0}", error.what());
        }
        if (id) {
            PLIXLogger::LogInfo(OUTFITS, "A save whose answer was lost is stored as {0}", *id);
            outfit->GUID = *id;
            outfit->ImagePath = Inventory().BuilderEndpoints().NewOutfitImage();
            return then(Complete);
        }
        if (known) return notStored();
        // Sending a replacement again changes nothing, but a new outfit could be stored twice.
        if (isNew) unsettled.emplace_back(outfit, body);
        then(failure);
    });
}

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
        Settle(outfit, body, updateID.empty(), status, then, [=] { then(status); });
    });
}

/// A new outfit whose earlier add is unsettled is first looked for in the inventory.
void Upload(const OutfitDraftPtr& outfit, bool setActive, const std::string& updateID, StatusHandler then) {
    const auto earlier = FindUnsettled(outfit);
    if (earlier == unsettled.end() || !updateID.empty()) return Send(outfit, setActive, updateID, std::move(then));
    const std::string body = earlier->second;
    unsettled.erase(earlier);
    const bool madeProfile = Json::Text(Json::Parse(body), "SetActive") == "true";
    const auto settled = [=](EntityStatus status) {
        const OutfitDraftPtr profile = OutfitProcedures::TargetUserOutfit;
        if (status != Complete || !madeProfile || setActive || !profile) return then(status);
        // The earlier add made it the profile outfit too, which nobody was shown.
        OutfitProcedures::SelectProfileOutfit(profile, [=](EntityStatus, const EntityPtr&) { then(Complete); });
    };
    Settle(outfit, body, true, FailedNetwork, settled, [=] { Send(outfit, setActive, updateID, then); });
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
