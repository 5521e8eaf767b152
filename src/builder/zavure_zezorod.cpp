/*
 * Wakes the builder's application object, announces its state changes, closes it and frees what
 * its items have downloaded. OnWake publishes the object as Instance, on which Localized and
 * PlaySound depend. Freeing walks down from the item drafts over the bricks of their models to the
 * bricks' assets, and spares an asset that a kept item shares. Closing tells the host last, once
 * the avatar service is torn down and tracking has stopped.
 */
#include "builder/zavure_zezorod.h"

#include <unordered_set>

#include "assets/storage/asset_cache.h"
#include "avatar/figure/avatar.h"
#include "avatar/service/avatar_generator_service.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/pose_generator.h"
#include "builder/tracking_ab.h"
#include "engine/graphics/graphics.h"
#include "frame/utils/collections.h"
#include "model/drafts/model_draft.h"
#include "screens/wardrobe/wardrobe_gui.h"

namespace PLIX::AB {

namespace {

/// The data entities of a compound entity; none for anything else.
EntityList DataOf(const EntityPtr& entity) {
    const auto* compound = dynamic_cast<const CompoundEntity*>(entity.get());
    EntityList entities = compound ? compound->GetDataEntities().value_or(EntityList()) : EntityList();
    // The list is a separate value, so erasing the nulls leaves the compound's own list alone and
    // lets callers dereference what they get.
    std::erase(entities, nullptr);
    return entities;
}

bool HasLoaded(const Entity& entity) { return entity.IsPartial() || entity.IsComplete(); }

}  // namespace

void ZavureZezorod::OnWake() {
    // A second object leaves here, before the application's own wake-up, and Instance keeps
    // pointing to the first.
    if (Instance) return;
    Instance = this;
    PLIXApplication::OnWake();
    LocalizationManager = std::make_unique<AB::LocalizationManager>(AppName());
    PoseGenerator = std::make_shared<AvatarPoseGenerator>();
}

void ZavureZezorod::OnDestroy() { StopTracking(); }

std::shared_ptr<ZavureZezorodAssetProvider> ZavureZezorod::Provider() const {
    return std::dynamic_pointer_cast<ZavureZezorodAssetProvider>(provider);
}

void ZavureZezorod::ChangeAppState(ZavureZezorodState newState) {
    // Set before the event goes out, so a listener that reads AppState already sees the new state.
    AppState = newState;
    OnAppStateChanged(newState);
}

void ZavureZezorod::CloseZavureZezorod(bool userQuit, bool notifyParentApp) {
    if (userQuit) PlaySound(AB::AvatarAudio::CLICK_SOUND);
    if (StandaloneMode) {
        if (WardrobeGUI) WardrobeGUI->DestroyAllAvatars();
        ItemStorage::ClearItemMap();
        AssetCache::ClearCache(true);
        OutfitStorage::ClearStorage();
    }
    if (AvatarGeneratorService) AvatarGeneratorService->TearDown();
    StopTracking();
    if (const auto host = Main()) host->OnABExit(notifyParentApp, userQuit);
}

void ZavureZezorod::StopTracking() {
    // The exchange empties each member, so the start, the close and the destruction can all call
    // this without handing over the same subscription twice.
    TrackingAB::Instance().TrackStateEvent.Remove(std::exchange(_stateTracking, {}));
    TrackingAB::Instance().TrackCustomEvent.Remove(std::exchange(_customTracking, {}));
}

void ZavureZezorod::UnloadUnusedAvatarResources() {
    // Stays empty when the active slot has no item tree; then no item is spared.
    std::vector<ItemDraftPtr> worn;
    const auto& slot = UI::WardrobeGUI::ActiveSlot;
    if (slot && slot->Component && slot->Component->ItemTree) {
        for (const auto& node : slot->Component->ItemTree->SelfAndDescendants()) worn.push_back(node->Value->Draft);
    }
    UnloadItemResourcesExcept(worn);
    AssetCache::PruneMaterialsCache();
}

void ZavureZezorod::UnloadItemResourcesExcept(const std::vector<ItemDraftPtr>& keep) {
    // Items share bundles, so what a kept item needs stays whoever else has asked for it.
    std::unordered_set<EntityPtr> keptAssets;
    for (const ItemDraftPtr& draft : keep) {
        for (const EntityPtr& brick : DataOf(draft->GetModelDraft())) {
            for (const EntityPtr& asset : DataOf(brick)) keptAssets.insert(asset);
        }
    }
    for (const auto& [id, draft] : ItemStorage::AllItems) {
        if (Utils::Has(keep, draft)) continue;
        for (const EntityPtr& brick : HasLoaded(*draft) ? DataOf(draft->GetModelDraft()) : EntityList()) {
            for (const EntityPtr& asset : HasLoaded(*brick) ? DataOf(brick) : EntityList()) {
                // If a kept item uses assets A and B and this one uses B and C, only C can be
                // unloaded here.
                if (!asset->IsComplete() || keptAssets.contains(asset)) continue;
                asset->UnloadResources();
                asset->Status = EntityStatus::Init;
            }
        }
        if (const auto thumbnail = draft->Thumbnail()) thumbnail->UnloadResources();
        draft->Status = EntityStatus::Init;
    }
}

std::shared_ptr<Texture> ZavureZezorod::ResizeTexture(const std::shared_ptr<Texture>& texture, int width, int height) {
    const auto target = std::make_shared<RenderTarget>(width, height, 24);
    Graphics::Blit(texture, target);
    return std::make_shared<Texture>(Graphics::ReadPixels(target));
}

std::string Localized(const std::string& path) {
    // Needs OnWake to have run: unlike PlaySound, this does not check Instance first.
    return ZavureZezorod::Instance->LocalizationManager->GetLocalizedString(path);
}

void PlaySound(std::string_view clipName) {
    const auto& builder = ZavureZezorod::Instance;
    if (builder && builder->AvatarAudio) builder->AvatarAudio->PlayUISound(clipName, false);
}

}  // namespace PLIX::AB
