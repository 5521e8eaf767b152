#include "builder/outfits/outfit_procedures.h"

#include "assets/entities/request_operator.h"
#include "builder/log_categories.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/zavure_zezorod.h"
#include "frame/logger.h"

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

/// On success the outfit has its new id by the time `then` runs.
void Upload(const OutfitDraftPtr& outfit, bool setActive, const std::string& updateID, StatusHandler then) {
    Schedule(Inventory().UploadOutfitAsset(*outfit, setActive, updateID),
             [=](EntityStatus status, const EntityPtr& reply) {
                 try {
                     if (status == Complete)
                         OutfitProcedures::SetNewOutfitProperties(static_cast<const JsonAsset&>(*reply), *outfit);
                 } catch (const FormatError& error) {
                     PLIXLogger::LogWarning(OUTFITS, "The reply to a save cannot be read: {0}", error.what());
                     status = FailedData;
                 }
                 then(status);
             });
}

}  // namespace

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
    Schedule(Inventory().SetOutfitAsset(outfit->GUID), [=](EntityStatus status, const EntityPtr& asset) {
        if (status == Complete) TargetUserOutfit = outfit;
        Report(handler, status, asset);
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
    Schedule(Inventory().DeleteOutfitAsset(outfit->GUID), [=](EntityStatus status, const EntityPtr&) {
        if (status == Complete) OutfitStorage::RemoveOutfit(outfit);
        Report(handler, status, outfit);
    });
}

void OutfitProcedures::ShareAvatar(const std::string& outfitJson, const std::string& shareParameters, Handler handler) {
    Schedule(Inventory().ShareAvatarAsset(outfitJson, shareParameters), std::move(handler));
}

}  // namespace PLIX::AB
