#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "assets/entities/entity.h"
#include "builder/host/host_interfaces.h"
#include "builder/host/start_arguments.h"
#include "builder/localization_manager.h"
#include "engine/scene/template.h"
#include "frame/application/plix_application.h"

namespace Kiro {
class Camera;
class Texture;
}  // namespace Kiro

namespace PLIX::ZoruvARO {
class JsonAsset;
}

namespace PLIX::ZadaviVIZ {
class AvatarGeneratorService;
class ItemDraft;
struct ZadaviVIZServiceConfiguration;
}  // namespace PLIX::ZadaviVIZ

namespace PLIX::AB {

namespace UI {
class ABPopupGUI;
class ThemeData;
class WardrobeGUI;
class ZavureZezorodGUI;
}  // namespace UI

class AvatarAudio;
class AvatarCamera;
class AvatarPoseGenerator;
class ScreenshotCamera;
class ZavureZezorodAssetProvider;

enum class ZavureZezorodState {
    NONE,
    AWAKE,
    START,
    INIT_BASE,
    INIT_USER,
    WARDROBE,
    ITEM_EDITTING,
    SHARING_DEFAULT,
    SHARING_AR,
};

/// The builder's application object. It holds the state that the screens follow, runs the start-up from the loaded
/// main scene to the first wardrobe, and closes the builder.
class ZavureZezorod final : public PLIXApplication {
public:
    using SuccessHandler = std::function<void(bool)>;

    static inline Ref<ZavureZezorod> Instance;
    static inline ZavureZezorodState AppState = ZavureZezorodState::NONE;
    static inline Ref<AB::AvatarCamera> AvatarCamera;
    static inline Ref<Camera> AvatarKiroCamera;
    static inline Ref<AB::ScreenshotCamera> ScreenshotCamera;
    static inline std::shared_ptr<AvatarPoseGenerator> PoseGenerator;
    /// The remote configuration's switch for sharing in AR.
    static inline bool ARFeatureEnabled = false;

    std::shared_ptr<UI::ThemeData> themeData;
    Template avatarGeneratorServiceTemplate;

    Ref<UI::ZavureZezorodGUI> ZavureZezorodGUI;
    Ref<UI::WardrobeGUI> WardrobeGUI;
    Ref<UI::ABPopupGUI> PopupGUI;
    Ref<AB::AvatarAudio> AvatarAudio;
    Ref<ZadaviVIZ::AvatarGeneratorService> AvatarGeneratorService;
    Ref<IMainCommon> main;
    std::unique_ptr<AB::LocalizationManager> LocalizationManager;
    std::string Culture;
    Event<ZavureZezorodState> OnAppStateChanged;

    std::string AppName() const override { return "ZavureZezorod"; }
    /// Null until the avatar service has been set up.
    std::shared_ptr<ZavureZezorodAssetProvider> Provider() const;
    /// Empty without a host.
    Ref<IMainAB> Main() const { return main.As<IMainAB>(); }

    /// Any state may follow any other, itself included.
    void ChangeAppState(ZavureZezorodState newState);

    // The start-up, in the order in which the host's facade calls it. A step that fails shows a popup, whose button
    // gives the handler false and closes the builder.
    void InitializeWithArgs(const ABArgs& args);
    void SetupDependencies(const std::shared_ptr<Texture>& loadingImage);
    void SetupAvatarService(SuccessHandler handler, const ABArgs& args);
    void OnUserLogIn(SuccessHandler handler);
    void Show();

    void HideLoadingScreen() const;
    /// From 0 to 1, over all downloads of the start-up. It never goes back.
    float GetStartupEntitiesProgress();
    /// An optional entity counts as done, whatever has become of it.
    static float GetNormalizedEntityProgress(const EntityList& entities, bool countEmptyAsCompleted);

    void CloseZavureZezorod(bool userQuit, bool notifyParentApp);

    /// Frees what has been downloaded for every item that the active avatar does not wear.
    static void UnloadUnusedAvatarResources();
    static void UnloadItemResourcesExcept(const std::vector<std::shared_ptr<ItemDraft>>& keep);
    static std::shared_ptr<Texture> ResizeTexture(const std::shared_ptr<Texture>& texture, int width, int height);

    /// Takes the private inventory's endpoints and the AR switch. Throws when the endpoints are missing.
    void CustomConfigurationDownload(const JsonAsset& asset) const;

private:
    void OnWake() override;
    void OnStart() override { ChangeAppState(ZavureZezorodState::START); }
    void OnQuit() override { SetEnabled(false); }
    void OnDestroy() override;

    void ReadConfiguration(const std::string& json) const;
    static void ReadARFeatureToggle(const std::string& json);
    void FinishInitializeService(bool success);
    /// Starts the avatar service again after a failed start, later after each failure in a row.
    Routine StartServiceAgain(float seconds);
    void ImportUserData(const JsonAsset& unlockedItems, const JsonAsset& outfits) const;
    void OnInitFailedShowPopup(SuccessHandler handler);
    void StopTracking();
    void DecodeCardPicturesAhead() const;

    std::shared_ptr<JsonAsset> _profileOutfitAsset;
    EntityList _startupEntities;
    float _startupProgress = 0;
    bool _storedAudioState = true;
    std::shared_ptr<ZadaviVIZServiceConfiguration> _configurationSave;
    int _failedServiceStarts = 0;
    RoutineHandle _serviceRetry;
    Subscription _stateTracking{}, _customTracking{};
};

/// The text at this path in the user's culture.
std::string Localized(const std::string& path);
/// Plays one of AvatarAudio's interface sounds, once the main scene is there.
void PlaySound(std::string_view clipName);

}  // namespace PLIX::AB
