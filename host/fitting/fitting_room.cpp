/*
 * Runs the avatar service on a bare engine and turns its callbacks into plain calls that return an
 * answer. The constructor fills in the configuration and creates the service, and Start has to
 * succeed before the catalogue can be used. Start, Order and Load each set work going and then
 * step the engine in StepUntil until a flag or callback reports the end. The item catalogue and
 * asset cache are static, so the destructor empties them for the next room.
 */
#include "host/fitting/fitting_room.h"

#include <thread>

#include "assets/entities/request_operator.h"
#include "assets/storage/asset_cache.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "frame/enums.h"
#include "frame/logger.h"
#include "model/compound_entity_tracker.h"
#include "scenes/rigs.h"

namespace Fitting {

namespace {

// Tests the condition before the first step, so work that is already finished costs no frame. The
// limit of 60 seconds is real time, while each step moves the engine on by 1/60 second however
// long it took.
void StepUntil(const std::function<bool()>& isDone) {
    const double deadline = Time::WallClock() + 60;
    while (!isDone()) {
        if (Time::WallClock() > deadline) throw std::runtime_error("The avatar service gave no answer");
        Engine::Instance().Step(1.0f / 60);
        std::this_thread::yield();
    }
}

// False as well when the avatar has no such connection at the moment, which can change as other
// items are put on.
bool Fits(const Avatar& avatar, const ItemDraft& item, int connectionID) {
    const auto field = avatar.GetConnection(item.ItemType, connectionID);
    return field && item.IsValidForConnection(*field);
}

}  // namespace

FittingRoom::FittingRoom(std::string configurationLink) {
    // This link is static and not part of the configuration object, so it has to be in place
    // before Start initializes the service.
    BaseEndpoints::configurationLinks.live = std::move(configurationLink);
    configuration->BootstrapLoadMethod = configuration->AvatarResourcesLoadMethod = LoadMethod::WEB;
    configuration->InventoryEnvironment = configuration->BricksEnvironment = WebBackend::LIVE;
    configuration->IncludeFacialExpressions = configuration->DownloadClothConstraints = true;
    PLIX::AB::RegisterRigTemplates();

    const auto host = SceneObject::Create("AvatarGenerator");
    host->AddComponent<AvatarGenerator>();
    service = host->AddComponent<AvatarGeneratorService>();
}

FittingRoom::~FittingRoom() {
    // Avatars go before the service and the stores are emptied last, so that they are cleared only
    // once the objects made here are gone. Inactive avatars have to be asked for explicitly.
    for (const auto& avatar : FindComponents<Avatar>(Search::IncludeInactive)) avatar->DestroyAvatar();
    if (service) DestroyNow(service->Owner());
    CompoundEntityTracker::Instance().Clear();
    ItemStorage::ClearItemMap();
    AssetCache::ClearCache(true);
}

bool FittingRoom::Start() {
    std::optional<bool> result;
    // Subscribed before Initialize, so that an answer given during that call is caught too. An
    // empty result means no answer yet, while false means that the attempt failed.
    const Subscription listener = configuration->FinishInitialize.Add([&](bool success) { result = success; });
    service->Initialize(configuration);
    StepUntil([&] { return result.has_value(); });
    configuration->FinishInitialize.Remove(listener);
    return *result;
}

std::vector<OutfitDraftPtr> FittingRoom::Presets() const {
    // A missing file throws here, through value().
    const Bytes reply = Files::Read(Paths().applicationData / "service/presets.json").value();
    std::vector<OutfitDraftPtr> presets;
    for (const BackendOutfit& preset : BackendOutfitsJsonModel::FromJson(reply).Outfits) {
        const auto type = PLIX::Utils::TryParseEnum<AvatarType>(preset.OutfitDraft.Type);
        presets.push_back(
            std::make_shared<OutfitDraft>(configuration->Provider, preset.Id, type, 0, preset.OutfitDraft, "", false));
    }
    return presets;
}

OutfitDraftPtr FittingRoom::BareOutfit(AvatarType figureType) const {
    const auto presets = Presets();
    // Presets() parses the file anew on each call, so the changes below do not reach an outfit
    // that another caller holds.
    BackendOutfitDraft record = (*std::ranges::find(presets, figureType, &OutfitDraft::FigureType))->outfitDraftModel;
    std::erase_if(record.Item->Item, [](const auto& item) { return item.Slot != "Head" && item.Slot != "Legs"; });
    // The head and legs entries stay in the record, but no longer name an item.
    for (BackendOutfitItem& item : record.Item->Item) item.Item.clear();
    return service->AvatarGenerator->MakeOutfit(record.ToOutfitObject());
}

std::vector<ItemDraftPtr> FittingRoom::ItemsFor(AvatarType figureType) {
    std::vector<ItemDraftPtr> items;
    for (const auto& [id, item] : ItemStorage::AllItems) {
        if (item->FigureType == figureType || item->FigureType == AvatarType::Universal) items.push_back(item);
    }
    // Compares by type first and by name within a type, through references, so no names are
    // copied.
    std::ranges::sort(items, {}, [](const ItemDraftPtr& item) { return std::tie(item->ItemType, item->ItemName); });
    return items;
}

// The name has to match exactly. If two types share a name, the type that sorts first wins.
ItemDraftPtr FittingRoom::Item(AvatarType figureType, std::string_view name) {
    for (const ItemDraftPtr& item : ItemsFor(figureType)) {
        if (item->ItemName == name) return item;
    }
    throw std::invalid_argument(fmt::format("There is no item named '{}'", name));
}

FittingRoom::Figure FittingRoom::Order(const OutfitDraftPtr& outfit, bool collisionVolumes) const {
    std::optional<Figure> figure;
    // Captures a local by reference, which works because Order does not return normally before the
    // result has come. Without a rig the avatar is empty and the code tells the outcome.
    const auto onResult = [&](Ref<SceneObject> rig, AvatarErrorLoadCode code) {
        figure = {rig ? rig->GetComponentInChildren<Avatar>() : nullptr, code};
    };
    service->PlaceAvatarOrders({{.Outfit = outfit, .AddCollisionVolumes = collisionVolumes, .Result = onResult}});
    StepUntil([&] { return figure.has_value(); });
    return *figure;
}

bool FittingRoom::Load(const ItemDraftPtr& item) {
    item->ForgetIfUnloaded();
    RequestOperator::Instance().ScheduleSingle(item, {}, 1);
    // Waits for the download to end either way; IsComplete then tells success from failure.
    StepUntil([&] { return !item->IsDownloading(); });
    return item->IsComplete();
}

Ref<SceneItem> FittingRoom::Wear(Avatar& avatar, const ItemDraftPtr& item, int connectionID) {
    if (item->ItemType == ItemType::HairAccessory) {
        for (const ItemDraftPtr& hair : ItemsFor(avatar.FigureType())) {
            // The fit is tested again for each candidate, so no more hair is put on once one
            // offers a field for the item. The inner call cannot recurse further, since its item
            // is a HeadAccessory.
            if (hair->ItemType == ItemType::HeadAccessory && !Fits(avatar, *item, 0)) Wear(avatar, hair);
        }
    }
    // The fit is tested before Load, so an item that cannot be worn is not requested.
    return Fits(avatar, *item, connectionID) && Load(item) ? avatar.EquipItem(item, connectionID, false) : nullptr;
}

}  // namespace Fitting
