#include "frame/application/plix_application.h"

#include "engine/bundles/bundle_cache.h"
#include "engine/engine.h"
#include "engine/io/resources.h"
#include "engine/net/web_request.h"
#include "frame/application/preferences.h"

namespace PLIX {

void PLIXApplication::OnWake() {
    if (AppPreferences) {
        AppVersion = Version::Parse(AppPreferences->AppVersion);
    } else if (const auto prefs = Resources::LoadText(AppName() + "/Prefs")) {
        AppVersion = Version::Parse(Preferences(*prefs).GetPrefAsString("Version"));
    } else {
        AppVersion = Version::Parse(Engine::Instance().Settings().applicationVersion);
    }
}

int PLIXApplication::MemorySize() {
    const int megabytes = Device().memoryMegabytes;
    return megabytes < 768 ? 512 : megabytes < 1536 ? 1024 : 2048;
}

bool PLIXApplication::HasInternetConnection() {
    WebRequest probe(Device().connectivityProbeUrl, "HEAD");
    probe.timeout = 5;
    probe.Send();
    probe.Wait();
    return probe.Succeeded();
}

// A bundle cache is ready as soon as it exists, so there is nothing to wait for between the steps.
Routine PLIXApplication::SetupCache() {
    const std::filesystem::path folder = BundleCache::Default().Folder().parent_path() / Files::SafeName(AppName());
    auto cache = BundleCache::Find(folder);
    if (!cache) {
        std::filesystem::remove_all(folder);
        cache = BundleCache::Add(folder);
    }
    AppCache = cache->Folder();
    cache->UseForWriting();
    co_return;
}

}  // namespace PLIX
