// The application object's start-up, from the loaded main scene to the first wardrobe.

#include <nlohmann/json.hpp>

#include "assets/entities/request_operator.h"
#include "assets/storage/bundle_manifest.h"
#include "avatar/service/avatar_generator_service.h"
#include "builder/log_categories.h"
#include "builder/outfits/inventory_provider.h"
#include "builder/outfits/outfit_procedures.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/stage/avatar_audio.h"
#include "builder/stage/avatar_camera.h"
#include "builder/stage/screenshot_camera.h"
#include "builder/tracking_ab.h"
#include "builder/zavure_zezorod.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "frame/application/configuration.h"
#include "frame/logger.h"
#include "frame/utils/json.h"
#include "screens/picker/item_gui.h"
#include "screens/popups/ab_popup_gui.h"
#include "screens/themes.h"
#include "screens/wardrobe/wardrobe_gui.h"
#include "screens/zavure_zezorod_gui.h"

namespace PLIX::AB {

namespace Log = ZavureZezorodLogCategories;

namespace {

/// The places in the list of start-up downloads. Those before UnlockedItems are the avatar service's.
enum StartupSlot { UnlockedItems = 4, ProfileOutfit, UserOutfits, SlotCount };

/// The longest wait between two attempts to start the avatar service. The first waits a second, and each further one
/// twice as long as the one before.
constexpr float MaxServiceRetrySeconds = 30;

template <class T>
Ref<T> Require(std::string_view path) {
    const Ref<SceneObject> object = SceneObject::Find(path);
    const Ref<T> component = object ? object->GetComponentInChildren<T>() : Ref<T>();
    if (!component) throw MissingMemberError(fmt::format("The main scene lacks \"{}\"", path));
    return component;
}

}  // namespace

void ZavureZezorod::InitializeWithArgs(const ABArgs& args) {
    _startupEntities = EntityList(SlotCount);
    _profileOutfitAsset.reset();
    _startupProgress = 0;
    LocalizationManager->LoadLocalization(args.Locale);
    Culture = args.Locale;
    ItemStorage::SetUserID(args.userID);
    UI::WardrobeGUI::StatusBarHeight = args.StatusBarHeight;
    UI::WardrobeGUI::NavigationBarHeight = args.NavigationBarHeight;
    UI::WardrobeGUI::UserAccountType = args.userAccountType;
    _storedAudioState = args.SoundEnabled;

    StopTracking();
    _stateTracking = TrackingAB::Instance().TrackStateEvent.Add([host = main](const std::string& state) {
        if (host) host->TrackState(state);
    });
    _customTracking =
        TrackingAB::Instance().TrackCustomEvent.Add([host = main](const std::string& action, const TextPairs& map) {
            if (host) host->TrackCustom(action, map);
        });
    themeData->SetTheme(args.Theme.empty() ? "Default" : args.Theme);
}

void ZavureZezorod::SetupDependencies(const std::shared_ptr<Texture>& loadingImage) {
    AvatarCamera = Require<AB::AvatarCamera>("MainCamera");
    AvatarKiroCamera = AvatarCamera->Camera();
    AvatarAudio = Require<AB::AvatarAudio>("AvatarAudio");
    ScreenshotCamera = Require<AB::ScreenshotCamera>("ScreenshotCamera");
    ScreenshotCamera->Owner().SetActive(false);
    ZavureZezorodGUI = Require<UI::ZavureZezorodGUI>("UI");
    WardrobeGUI = Require<UI::WardrobeGUI>("UI/ScreenSpaceUI/WardrobeFullRect");
    PopupGUI = Require<UI::ABPopupGUI>("UI/PopUpsCanvas");
    for (const auto& source : AvatarAudio->Owner().GetComponents<AudioSource>()) source->mute = !_storedAudioState;

    ZavureZezorodGUI->Setup(loadingImage);
    Canvas::UpdateAll();
    ZavureZezorodGUI->LoadingViewGO->SetActive(true);
}

void ZavureZezorod::SetupAvatarService(SuccessHandler handler, const ABArgs& args) {
    const auto assets = std::make_shared<ZavureZezorodAssetProvider>(
        args.ConfigLoadMethod, args.ResourcesLoadMethod, WebBackend(args.InventoryBackend),
        WebBackend(args.BricksBackend), std::make_shared<BundleManifest>(), std::make_shared<ZavureZezorodEndpoints>(),
        args.ConfigPath, true);
    assets->privateInventoryMethod = args.PrivateInventoryLoadMethod;
    provider = assets;

    _configurationSave = std::make_shared<ZadaviVIZServiceConfiguration>();
    ZadaviVIZServiceConfiguration& configuration = *_configurationSave;
    configuration.AvatarResourcesLoadMethod = LoadMethod::WEB;
    configuration.Provider = assets;
    configuration.KeepAcrossSceneLoads = true;
    configuration.IncludeItemThumbnails = true;
    configuration.IncludeFacialExpressions = true;
    configuration.OptionalFacialExpressions = true;
    configuration.OverrideItemListLoadMethod = args.PrivateInventoryLoadMethod;
    configuration.OverrideConnectomeLoadMethod = LoadMethod::WEB;
    configuration.FinishConfigurationDownload.Add(this, &ZavureZezorod::CustomConfigurationDownload);
    configuration.FinishInitialize.Add(this, [this, handler](bool success) {
        if (!success) return OnInitFailedShowPopup(handler);
        if (handler) handler(true);
    });
    configuration.FinishInitialize.Add(this, &ZavureZezorod::FinishInitializeService);

    // Assets get their time-out from the operator. Without one, a silent server would hold up the start for ever.
    RequestOperator::Instance();
    // A host that starts the builder again must not leave the first service running beside the second.
    if (AvatarGeneratorService) DestroyNow(AvatarGeneratorService->Owner());
    _serviceRetry.Stop();
    _failedServiceStarts = 0;
    AvatarGeneratorService =
        Instantiate(avatarGeneratorServiceTemplate)->GetComponent<ZadaviVIZ::AvatarGeneratorService>();
    AvatarGeneratorService->Initialize(_configurationSave);
}

void ZavureZezorod::FinishInitializeService(bool success) {
    if (success) _failedServiceStarts = 0;
    if (success || !AvatarGeneratorService) return;
    // Tried again at once, a start that fails at once, as it does when the device has no file descriptors left, would
    // ask the services for the same files hundreds of times a second. The popup stays up meanwhile.
    const int doublings = std::min(_failedServiceStarts++, 5);
    _serviceRetry = Start(StartServiceAgain(std::min(MaxServiceRetrySeconds, float(1 << doublings))));
}

Routine ZavureZezorod::StartServiceAgain(float seconds) {
    co_await Seconds{seconds};
    if (AvatarGeneratorService) AvatarGeneratorService->Initialize(_configurationSave);
}

void ZavureZezorod::CustomConfigurationDownload(const JsonAsset& asset) const {
    if (asset.JsonText.value_or("").empty()) return;
    ReadConfiguration(*asset.JsonText);
    ReadARFeatureToggle(*asset.JsonText);
}

void ZavureZezorod::ReadConfiguration(const std::string& json) const {
    for (const Endpoint& endpoint : ReadEndpointGroup(json, "privateinventory")) {
        Provider()->Endpoints->AddEndpoint(endpoint.name, endpoint.url);
    }
}

void ZavureZezorod::ReadARFeatureToggle(const std::string& json) {
    const Json::Value document = Json::Parse(json);
    const Json::Value& values = Json::Member(Json::Member(document, "configuration"), "customvalues");
    if (values.is_null())
        PLIXLogger::LogWarning(Log::DATA, "artoggled missing from configuration/customvalues in appconfig");
    ARFeatureEnabled = Utils::EqualsIgnoringCase(Json::Text(values, "artoggled"), "true");
}

void ZavureZezorod::OnUserLogIn(SuccessHandler handler) {
    const auto outfits = Provider()->UserOutfitsAsset();
    const auto unlockedItems = Provider()->UserUnlockedItemsAsset();
    _profileOutfitAsset = Provider()->CurrentOutfitForUserAsset();
    if (!outfits || !unlockedItems || !_profileOutfitAsset) return OnInitFailedShowPopup(handler);
    _startupEntities[UnlockedItems] = unlockedItems;
    _startupEntities[ProfileOutfit] = _profileOutfitAsset;
    _startupEntities[UserOutfits] = outfits;

    // The row shows as soon as the user's data is in, often in the next frame. Its cards' pictures are decoded again
    // meanwhile; Show does so once more if they have gone back to their files by then.
    DecodeCardPicturesAhead();

    const auto onValidated = Guarded(this, [=, this](EntityStatus status, const EntityPtr&) {
        if (status != EntityStatus::Complete) return OnInitFailedShowPopup(handler);
        ChangeAppState(ZavureZezorodState::INIT_USER);
        if (handler) handler(true);
    });
    const auto onDownloaded = Guarded(this, [=, this](EntityStatus status) {
        if (status == EntityStatus::Cancelled) return;
        if (status != EntityStatus::Complete) return OnInitFailedShowPopup(handler);
        ImportUserData(*unlockedItems, *outfits);
        OutfitProcedures::ValidateFirstAvatar(_profileOutfitAsset.get(), onValidated);
    });
    RequestOperator::Instance().ScheduleMany(EntityList{outfits, _profileOutfitAsset, unlockedItems}, nullptr, 1,
                                             onDownloaded, true);
}

void ZavureZezorod::ImportUserData(const JsonAsset& unlockedItems, const JsonAsset& outfits) const {
    const auto attempt = [](const Action& import) {
        try {
            import();
        } catch (const std::exception& error) {
            PLIXLogger::LogError(Log::DATA, error.what());
        }
    };
    attempt([&] { ItemStorage::ReadUnlockedItems(unlockedItems); });
    attempt([&] { OutfitStorage::ImportAvatarInventoryWardrobe(outfits.JsonText.value_or("")); });
    if (OutfitStorage::Outfits.empty()) {
        PLIXLogger::LogWarning(Log::SOUND, "User has a total of 0 avatars, we might be missing public avatars");
    }
}

void ZavureZezorod::Show() {
    DecodeCardPicturesAhead();
    WardrobeGUI->CreateAvatarSelection();
    AvatarCamera->Init();
    ZavureZezorodGUI->Init();
    TrackingAB::Instance().TrackNavigation("zavurezezorod");
}

void ZavureZezorod::DecodeCardPicturesAhead() const {
    // The pictures were loaded with the builder's scene, long enough before the row first draws them to have gone
    // back to their files. Decoded side by side on the workers, they cost that frame the longest of them, not all.
    if (const auto theme = themeData ? themeData->CurrentTheme() : nullptr) theme->DecodeCardPicturesAhead();
}

void ZavureZezorod::HideLoadingScreen() const { ZavureZezorodGUI->LoadingViewGO->SetActive(false); }

void ZavureZezorod::OnInitFailedShowPopup(SuccessHandler handler) {
    PopupGUI->ShowPopUpPanel(UI::ItemGUI::INTERNET_LOSS_RANDOMIZING, true, {}, Guarded(this, [this, handler] {
                                 if (handler) handler(false);
                                 CloseZavureZezorod(false, true);
                             }));
}

float ZavureZezorod::GetStartupEntitiesProgress() {
    if (AvatarGeneratorService && !_startupEntities.empty()) {
        for (int slot = 0; slot < UnlockedItems; ++slot) {
            if (const EntityPtr& asset = AvatarGeneratorService->StartupAssets[slot]) _startupEntities[slot] = asset;
        }
    }
    // Once the user's data is asked for, what the service has not downloaded has come from its cache.
    const bool serviceIsDone = bool(_profileOutfitAsset);
    return _startupProgress = std::max(_startupProgress, GetNormalizedEntityProgress(_startupEntities, serviceIsDone));
}

float ZavureZezorod::GetNormalizedEntityProgress(const EntityList& entities, bool countEmptyAsCompleted) {
    float done = 0;
    for (const EntityPtr& entity : entities) {
        if (!entity) {
            done += float(countEmptyAsCompleted);
        } else {
            done += entity->Optional || entity->IsComplete() ? 1 : entity->Progress();
        }
    }
    return entities.empty() ? 0 : Clamp01(done / float(entities.size()));
}

}  // namespace PLIX::AB
