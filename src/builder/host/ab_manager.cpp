/*
 * Brings the builder up as a chain of callbacks: the loading screen shows while the main scene
 * loads, then the builder gets its arguments and the avatar service is set up. Only a service that
 * is ready leads to the login, and only a successful login shows the builder.
 */
#include "builder/host/ab_manager.h"

#include "builder/log_categories.h"
#include "builder/scene_names.h"
#include "builder/zavure_zezorod.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui.h"
#include "frame/logger.h"
#include "frame/rendering/device_tier.h"

namespace PLIX::AB {

namespace {

void OnLoggedIn(bool success) {
    if (success) ZavureZezorod::Instance->Show();
}

void OnServiceReady(bool success) {
    if (success) return ZavureZezorod::Instance->OnUserLogIn(OnLoggedIn);
    PLIXLogger::LogWarning(ZavureZezorodLogCategories::GENERIC, "Failed setting up the AvatarService");
}

}  // namespace

ABManager::ABManager() { ZavureZezorod::Instance->main = this; }

void ABManager::Initialize(const ABArgs& args, Ref<SceneObject> loadingScreen, std::shared_ptr<Texture> loadingImage,
                           RawImage& loadingView) {
    loadingView.texture = loadingImage;
    if (const auto fitter = loadingView.Owner().GetComponent<AspectFitter>()) {
        // Divided as floats: 300 by 200 gives 1.5, where whole numbers would give 1. The height
        // must not be 0.
        fitter->aspectRatio = float(loadingImage->Width()) / float(loadingImage->Height());
    }
    loadingScreen->SetActive(true);
    // The handler captures copies, because the caller's arguments may be gone by the time the
    // scene has loaded.
    Scenes::Load(SceneNames::SCENE_AB_MAIN)->Completed.Add([=] {
        loadingScreen->SetActive(false);
        ZavureZezorod& builder = *ZavureZezorod::Instance;
        builder.InitializeWithArgs(args);
        builder.SetupDependencies(loadingImage);
        builder.SetupAvatarService(OnServiceReady, args);
    });
    DeviceTier::EnforceLandscapeRenderTargets = false;
}

}  // namespace PLIX::AB
