#pragma once

#include "avatar/catalogue/item_storage.h"
#include "avatar/service/avatar_generator.h"
#include "avatar/service/cacher.h"
#include "engine/core/event.h"

namespace PLIX::ZadaviVIZ {

class ZavureZezorodBundleManifest;

/// Texts that take the place of downloads.
struct InjectConfigs {
    std::string AppConfig, FullItemList, Connectome;
};

struct ZadaviVIZServiceConfiguration : ItemImportOptions {
    LoadMethod AvatarResourcesLoadMethod = LoadMethod::NONE;  ///< For bundles. Only WEB uses a bundle manifest.
    LoadMethod OverrideItemListLoadMethod = LoadMethod::NONE;
    LoadMethod OverrideConnectomeLoadMethod = LoadMethod::NONE;
    std::optional<InjectConfigs> Inject;
    bool KeepAcrossSceneLoads = false;

    /// When there is none, the service makes one from the four values below it.
    std::shared_ptr<AvatarBaseAssetProvider> Provider;
    LoadMethod BootstrapLoadMethod = LoadMethod::NONE;
    WebBackend InventoryEnvironment = WebBackend::NONE;
    WebBackend BricksEnvironment = WebBackend::NONE;
    std::string AppConfigPath;

    /// Raised exactly once for each attempt, and never within Initialize. A handler may start the next attempt.
    Event<bool> FinishInitialize;
    /// Raised before the service reads the configuration. An exception from a handler fails the attempt.
    Event<const JsonAsset&> FinishConfigurationDownload;
};

struct AvatarOrder {
    OutfitDraftPtr Outfit;
    std::string OutfitJson;  ///< Used when there is no Outfit.
    std::string AnimatedFigureTemplate = "ZadaviVIZ";
    bool AddCollisionVolumes = false;
    AvatarResultHandler Result;
    std::function<void(const OutfitDraftPtr&)> OutfitResult;  ///< Gets the outfit that was made from the text.
};

/// Brings the catalogue up, from the launch cache where that is fresh, and then builds avatars to order.
/// It shares its object with an AvatarGenerator, and survives scene changes.
class AvatarGeneratorService final : public Component {
public:
    using ConfigurationPtr = std::shared_ptr<ZadaviVIZServiceConfiguration>;

    static constexpr std::string_view TemplatePath = "ZadaviVIZ/AvatarGenerator";

    std::shared_ptr<ZavureZezorodItemLoadPreferencesSO> itemLoadPreferences;
    Ref<ZadaviVIZ::AvatarGenerator> AvatarGenerator;
    bool ServiceReady = false;
    /// What the attempt is downloading: the configuration, the connectome, the item list, the bundle manifest.
    EntityList StartupAssets = EntityList(4);

    static Ref<AvatarGeneratorService> CreateInstance(ConfigurationPtr configuration);
    static std::shared_ptr<AvatarBaseAssetProvider> BootstrapService(
        const ZadaviVIZServiceConfiguration& configuration);

    /// Starts one attempt.
    void Initialize(ConfigurationPtr configuration);
    void TearDown() { Destroy(Owner()); }

    /// Refused, without an answer, until an attempt has succeeded. An order that names no outfit at all ends the
    /// call, and the orders before it wait for the next one.
    void PlaceAvatarOrders(std::vector<AvatarOrder> orders);
    void CancelAvatarOrders();

private:
    void OnWake() override;

    Routine Attempt();
    Routine StartUp();
    void AvatarBaseInit(bool success) { ServiceReady = success; }
    void ReadConfiguration(const JsonAsset& asset) const;

    std::shared_ptr<JsonAsset> MakeAsset(Cacher::File file) const;
    Routine FetchCatalogue();
    /// Sets `imported` once every file has been read from the launch cache. A file that cannot be read leaves it.
    Routine ImportFromCache(std::shared_ptr<bool> imported);
    /// The item list is read and drafted on the workers, and enters the catalogue at once when they are done.
    Routine Import(Cacher::File file, std::shared_ptr<const std::string> text);
    Routine ImportItems(std::shared_ptr<ItemListReading> reading);
    /// Fetches the file again and keeps it in the launch cache when it can be read. The running builder keeps what
    /// it has, but for a manifest that is given, which takes the new checksums in place.
    Routine Refresh(Cacher::File file, int tier, std::weak_ptr<ZavureZezorodBundleManifest> live = {});
    /// Has every later refusal of a bundle against this manifest go by, and the first fetch it again, once a run.
    void WatchForRefusals(const std::shared_ptr<ZavureZezorodBundleManifest>& manifest);

    ConfigurationPtr _configuration;
    std::optional<Cacher> _cacher;
    std::vector<Cacher::File> _outdated;
    /// The launch cache's item list, read on the workers while the attempt waits for its first downloads. It enters
    /// the catalogue only once the change record has found it fresh.
    std::shared_ptr<ItemListReading> _cachedItems;
    RoutineHandle _attempt;
    std::vector<AvatarOrder> _orders;
    bool _manifestFetchedAgain = false;
    /// Failed attempts since the last that succeeded, and the reason of the latest.
    int _failuresInARow = 0;
    std::string _lastFailure;
};

}  // namespace PLIX::ZadaviVIZ
