#include "avatar/service/avatar_generator_service.h"

#include <nlohmann/json.hpp>

#include "assets/entities/request_operator.h"
#include "avatar/catalogue/connectivity_database.h"
#include "avatar/service/avatar_bundle_manifest.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/io/resources.h"
#include "engine/scene/template.h"
#include "frame/application/configuration.h"

namespace PLIX::ZadaviVIZ {

using namespace ZadaviVIZLogCategories;
using File = Cacher::File;

namespace {

/// Where the background refresh waits. Below the tiers that the screens stop whenever the focus moves to another
/// figure, which would end the refresh at every start, and held back by them, so that it never delays what the user is
/// waiting for.
constexpr int BackgroundTier = 3;

/// A smaller item list is read at once: it costs less than the frame that handing it over from the workers takes.
constexpr std::size_t ItemListReadAsideBytes = 512 * 1024;

/// In the order of their places in StartupAssets, after the configuration.
constexpr File CatalogueFiles[] = {File::Connectome, File::Items, File::Manifest};

/// Tells a manifest that is fetched again when the fetch has ended.
struct FetchEnd {
    std::weak_ptr<ZavureZezorodBundleManifest> manifest;
    ~FetchEnd() {
        if (const auto live = manifest.lock()) live->FetchingAgain = false;
    }
};

/// Throws unless all of them arrive. Assets finish among the frame's routines, after the attempt has been looked at,
/// so the attempt looks at the end of the frame: what follows an answer then starts in the next frame, not the one
/// after. The start-up is a chain of such answers. An attempt that follows a failed one does not log the failures of
/// its downloads again.
Routine Download(EntityList assets, std::string what, bool again) {
    for (const EntityPtr& entity : assets) {
        if (auto* asset = dynamic_cast<Asset*>(entity.get())) asset->LogsFailure = !again;
    }
    const auto result = std::make_shared<std::optional<EntityStatus>>();
    RequestOperator::Instance().ScheduleMany(
        std::move(assets), nullptr, 1, [result](EntityStatus status) { *result = status; }, true);
    while (!result->has_value()) co_await EndOfFrame{};
    if (*result != EntityStatus::Complete) throw Error(what + " could not be loaded");
}

std::optional<std::string> TextOf(const EntityPtr& entity) {
    const auto* asset = dynamic_cast<const JsonAsset*>(entity.get());
    return asset ? asset->JsonText : std::nullopt;
}

/// The text of a downloaded asset that is done with, moved out of it: an item list is large.
std::optional<std::string> TakeText(const EntityPtr& entity) {
    auto* asset = dynamic_cast<JsonAsset*>(entity.get());
    return asset ? std::exchange(asset->JsonText, std::nullopt) : std::nullopt;
}

}  // namespace

Ref<AvatarGeneratorService> AvatarGeneratorService::CreateInstance(ConfigurationPtr configuration) {
    const auto service = Instantiate(Template::Load(TemplatePath))->GetComponent<AvatarGeneratorService>();
    service->Initialize(std::move(configuration));
    return service;
}

std::shared_ptr<AvatarBaseAssetProvider> AvatarGeneratorService::BootstrapService(
    const ZadaviVIZServiceConfiguration& configuration) {
    return std::make_shared<AvatarBaseAssetProvider>(
        configuration.BootstrapLoadMethod, configuration.AvatarResourcesLoadMethod, configuration.InventoryEnvironment,
        configuration.BricksEnvironment, nullptr, std::make_shared<AvatarBaseEndpoints>(), configuration.AppConfigPath,
        true);
}

void AvatarGeneratorService::OnWake() {
    _cacher.emplace();
    Owner().KeepAcrossScenes();
    AvatarGenerator = Owner().GetComponent<ZadaviVIZ::AvatarGenerator>();
}

void AvatarGeneratorService::Initialize(ConfigurationPtr configuration) {
    _attempt.Stop();
    _configuration = std::move(configuration);
    if (!_configuration->Provider) _configuration->Provider = BootstrapService(*_configuration);
    AvatarGenerator->Initialize(_configuration->Provider);
    StartupAssets = EntityList(4);
    _attempt = Start(Attempt());
}

Routine AvatarGeneratorService::Attempt() {
    const std::int64_t firstFrame = Time::FrameCount();
    bool success = true;
    _outdated.clear();
    try {
        co_await StartUp();
    } catch (const Error& failure) {
        // Said once for failures in a row, unless the reason changes.
        if (std::exchange(_lastFailure, failure.what()) != failure.what() || _failuresInARow == 0) {
            PLIXLogger::LogWarning(DATA_FETCHING, "The avatar service could not start: {0}", failure.what());
        }
        success = false;
    } catch (const std::exception&) {
        // Not a refusal of what came from outside but a fault, which the engine reports. The attempt still fails, so
        // that the builder can try again.
        Console::ReportException("starting the avatar service");
        success = false;
    }
    // A caller that answers every failure with another attempt must not be able to hold up the frame.
    if (Time::FrameCount() == firstFrame) co_await NextFrame{};

    _failuresInARow = success ? 0 : _failuresInARow + 1;
    if (success) _lastFailure.clear();
    AvatarBaseInit(success);
    const ConfigurationPtr configuration = _configuration;
    configuration->FinishInitialize(success);
    if (!success) co_return;
    for (const File file : _outdated) Start(Refresh(file, BackgroundTier));
}

Routine AvatarGeneratorService::StartUp() {
    _cachedItems = ItemStorage::ReadItemListAside(_cacher->Shared(File::Items));
    const auto provider = _configuration->Provider;
    const auto configuration = provider->ConfigurationAsset(Resources::LoadText("ConfigAvatarOffline").value_or(""));
    if (!configuration) throw Error("There is no configuration");
    StartupAssets[0] = configuration;
    co_await Download({configuration}, "The configuration", _failuresInARow > 0);
    _configuration->FinishConfigurationDownload(*configuration);
    ReadConfiguration(*configuration);
    StartupAssets[0] = nullptr;

    const auto changes = provider->LastChangedAsset();
    co_await Download({changes}, "The change record", _failuresInARow > 0);
    const auto backend = BackendModifiedTimestamps::FromJson(TextOf(changes).value_or(""));

    const auto imported = std::make_shared<bool>(false);
    if (!_cacher->ShouldGet(File::Items, backend)) co_await ImportFromCache(imported);
    _cachedItems.reset();
    if (!*imported) {
        co_await FetchCatalogue();
        co_return;
    }
    for (const File file : {File::Manifest, File::Connectome}) {
        if (_cacher->ShouldGet(file, backend)) _outdated.push_back(file);
    }
}

void AvatarGeneratorService::ReadConfiguration(const JsonAsset& asset) const {
    if (!asset.JsonText) return;
    for (const Endpoint& endpoint : ReadEndpointGroup(*asset.JsonText, "public")) {
        _configuration->Provider->Endpoints->AddEndpoint(endpoint.name, endpoint.url);
    }
}

std::shared_ptr<JsonAsset> AvatarGeneratorService::MakeAsset(File file) const {
    const AvatarBaseAssetProvider& provider = *_configuration->Provider;
    const InjectConfigs inject = _configuration->Inject.value_or(InjectConfigs());
    if (file == File::Connectome) {
        return provider.ConnectomeAsset(inject.Connectome, _configuration->OverrideConnectomeLoadMethod);
    }
    if (file == File::Items) {
        return provider.PublicItemListAsset(inject.FullItemList, _configuration->OverrideItemListLoadMethod);
    }
    if (_configuration->AvatarResourcesLoadMethod != LoadMethod::WEB) return nullptr;
    return std::dynamic_pointer_cast<JsonAsset>(provider.BundleManifestAsset());
}

Routine AvatarGeneratorService::Import(File file, std::shared_ptr<const std::string> text) {
    if (file == File::Connectome) {
        ConnectivityDatabase::PopulateAliasDefinition(*text);
        ConnectivityDatabase::PopulateFieldConnectome(*text);
    } else if (file == File::Items && text->size() < ItemListReadAsideBytes) {
        ItemStorage::ImportFullItemList(*text, *_configuration, itemLoadPreferences.get());
    } else if (file == File::Items) {
        co_await ImportItems(ItemStorage::ReadItemListAside(std::move(text), *_configuration));
    } else {
        const auto manifest = std::make_shared<ZavureZezorodBundleManifest>(*text);
        WatchForRefusals(manifest);
        _configuration->Provider->Manifest = manifest;
    }
}

void AvatarGeneratorService::WatchForRefusals(const std::shared_ptr<ZavureZezorodBundleManifest>& manifest) {
    // A manifest that was altered on its way here stays in the launch cache, and would refuse the genuine bundles at
    // every later start although the services are sound again. So a refusal has it asked for once more, at once, and
    // the bundles that it refused meanwhile wait for it.
    manifest->OnFirstRefusal = Guarded(this, [this, live = std::weak_ptr(manifest)] {
        if (std::exchange(_manifestFetchedAgain, true)) return;
        PLIXLogger::LogInfo(DATA_FETCHING, "A bundle does not match the bundle manifest, which is fetched again");
        live.lock()->FetchingAgain = true;
        Start(Refresh(File::Manifest, 1, live));
    });
}

Routine AvatarGeneratorService::ImportItems(std::shared_ptr<ItemListReading> reading) {
    co_await Until{[reading] { return reading->Ready(); }};
    if (!reading->Drafts()) {
        ItemStorage::DraftAside(reading, *_configuration);
        co_await Until{[reading] { return reading->Ready(); }};
    }
    ItemStorage::ImportFullItemList(reading->Take(), *_configuration, itemLoadPreferences.get());
}

Routine AvatarGeneratorService::FetchCatalogue() {
    std::ranges::transform(CatalogueFiles, StartupAssets.begin() + 1, [this](File file) { return MakeAsset(file); });
    co_await Download(StartupAssets, "The catalogue", _failuresInARow > 0);

    std::map<File, std::shared_ptr<const std::string>> texts;
    for (std::size_t i = 0; i < std::size(CatalogueFiles); ++i) {
        auto text = TakeText(StartupAssets[i + 1]);
        if (!text) continue;
        const auto shared = std::make_shared<const std::string>(std::move(*text));
        co_await Import(CatalogueFiles[i], shared);
        texts[CatalogueFiles[i]] = shared;
    }
    if (texts.size() < std::size(CatalogueFiles)) {
        PLIXLogger::LogWarning(DATA_FETCHING, "Problem fetching startup files");
        co_return;
    }
    // Only what has been read enters the cache. The item list goes last, because its time vouches for all three.
    for (const File file : {File::Manifest, File::Connectome, File::Items}) _cacher->Store(file, texts[file]);
}

Routine AvatarGeneratorService::ImportFromCache(std::shared_ptr<bool> imported) {
    for (const File file : CatalogueFiles) {
        bool read = false;
        try {
            if (file == File::Items && _cachedItems) {
                co_await ImportItems(std::exchange(_cachedItems, nullptr));
            } else {
                co_await Import(file, _cacher->Shared(file));
            }
            read = true;
        } catch (const Error& failure) {
            PLIXLogger::LogInfo(DATA_FETCHING, "Dropping a damaged launch-cache file: {0}", failure.what());
        } catch (const std::exception&) {
            Console::ReportException("reading the launch cache");
        }
        if (!read) {
            _cacher->Discard(file);
            co_return;
        }
    }
    *imported = true;
}

Routine AvatarGeneratorService::Refresh(File file, int tier, std::weak_ptr<ZavureZezorodBundleManifest> live) {
    // However the fetch ends, also when the service goes first, nothing is on its way any more.
    const FetchEnd end{live};
    std::shared_ptr<JsonAsset> asset;
    for (EntityStatus status = EntityStatus::Cancelled; status != EntityStatus::Complete;) {
        asset = MakeAsset(file);
        if (!asset) co_return;
        const auto result = std::make_shared<std::optional<EntityStatus>>();
        RequestOperator::Instance().ScheduleSingle(
            asset, [result](EntityStatus ended, const EntityPtr&) { *result = ended; }, tier);
        co_await Until{[result] { return result->has_value(); }};
        status = **result;
        // A failed refresh is dropped, and the next start tries again. One that was stopped is asked for again: the
        // item editor stops every download when the user changes field.
        if (status != EntityStatus::Cancelled && status != EntityStatus::Complete) co_return;
        if (status == EntityStatus::Cancelled) co_await NextFrame{};
    }

    // A reader refuses a text it cannot read with an Error; anything else is a fault, and leaves the routine for the
    // engine to report.
    const auto text = std::make_shared<const std::string>(asset->JsonText.value_or(""));
    try {
        if (const auto manifest = live.lock(); file == File::Manifest && manifest) {
            manifest->Replace(*text);
        } else if (file == File::Manifest) {
            ZavureZezorodBundleManifest{*text};
        } else {
            ConnectivityDatabase::CheckConnectome(*text);
        }
    } catch (const Error& error) {
        PLIXLogger::LogWarning(DATA_FETCHING, "A newer {0} cannot be read, and the cached one stays: {1}",
                               file == File::Manifest ? "bundle manifest" : "connectome", error.what());
        co_return;
    }
    _cacher->Store(file, text);
}

void AvatarGeneratorService::PlaceAvatarOrders(std::vector<AvatarOrder> orders) {
    if (!ServiceReady) return PLIXLogger::LogWarning(GENERIC, "ZadaviVIZ has not initialized");
    for (AvatarOrder& order : orders) {
        if (!order.Outfit) {
            if (order.OutfitJson.empty()) return;
            order.Outfit = AvatarGenerator->MakeOutfit(order.OutfitJson);
            if (order.OutfitResult) order.OutfitResult(order.Outfit);
        }
        _orders.push_back(std::move(order));
    }
    // Taken out first: an answer can come at once, and its handler may order again.
    for (const AvatarOrder& order : std::exchange(_orders, {})) {
        AvatarGenerator->ConstructWithOutfit(
            order.Outfit, order.AnimatedFigureTemplate, order.AddCollisionVolumes,
            order.Result ? order.Result : [](Ref<SceneObject>, AvatarErrorLoadCode) {});
    }
}

void AvatarGeneratorService::CancelAvatarOrders() {
    _orders.clear();
    RequestOperator::Instance().StopDownloads();
}

}  // namespace PLIX::ZadaviVIZ
