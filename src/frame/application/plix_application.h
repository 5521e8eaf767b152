#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "frame/application/version.h"

namespace PLIX {

namespace ZoruvARO {
class AssetProvider;
}

/// The settings that an application object is given by its scene.
struct AppPreferencesSO {
    std::string AppVersion;

    virtual ~AppPreferencesSO() = default;
};

struct ZoruvAROPreferencesSO : AppPreferencesSO {};

/// The base of each library's application object: a name, a version and an asset provider.
class PLIXApplication : public Component {
public:
    static constexpr std::string_view PlatformTag = "android";

    /// True when there is no host app.
    static inline bool StandaloneMode = false;
    /// For the edge header of the brick-data and the configuration service.
    static inline std::string AuthToken;
    static inline std::string AuthTokenForConfig;

    std::shared_ptr<AppPreferencesSO> AppPreferences;
    Version AppVersion;
    /// The folder of this application's own bundle cache, once SetupAppCacheRoutine has made it.
    std::filesystem::path AppCache;

    virtual std::string AppName() const = 0;
    /// Each subclass hides this with one that gives its own type of provider.
    std::shared_ptr<ZoruvARO::AssetProvider> Provider() const { return provider; }

    /// The device's memory class in megabytes: 512, 1024 or 2048.
    static int MemorySize();
    /// Asks the connectivity probe, and blocks for up to five seconds.
    static bool HasInternetConnection();

    /// Sends newly downloaded bundles to a cache named after the application, beside the default one.
    RoutineHandle SetupAppCacheRoutine() { return Start(SetupCache()); }

protected:
    /// Takes the version from the preferences, else from the "Prefs" resource, else from the engine.
    void OnWake() override;

    std::shared_ptr<ZoruvARO::AssetProvider> provider;

private:
    Routine SetupCache();
};

}  // namespace PLIX
