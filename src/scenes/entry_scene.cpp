#include "scenes/entry_scene.h"

#include "avatar/service/avatar_generator_service.h"
#include "builder/app_preferences.h"
#include "builder/host/main_component.h"
#include "builder/platform/tester_starter.h"
#include "builder/zavure_zezorod.h"
#include "engine/graphics/camera.h"
#include "engine/io/resources.h"
#include "engine/ui/ui.h"
#include "scenes/stage.h"
#include "screens/themes.h"

namespace PLIX::AB {

namespace {

/// Stands in for the main scene's own loading view until that scene is there.
void BuildLoadingScreen(Main& main) {
    const auto screen = RectTransform::Create("ABLoadingScreen", main.GetTransform());
    screen->Owner().AddComponent<Canvas>();
    screen->Owner().AddComponent<CanvasScaler>();
    const auto picture = RectTransform::Create("AvatarImage", screen);
    picture->Place(Anchor::Center, {0, 40}, {225, 400});

    main.LoadingScreenAvatarImage = picture->Owner().AddComponent<RawImage>();
    main.ABLoadingScreenGO = screen->Owner();
    main.ABLoadingScreenGO->SetActive(false);
}

}  // namespace

void BuildEntryScene() {
    const auto bridge = SceneObject::Create("HostBridge");
    const auto main = bridge->AddComponent<Main>();
    bridge->AddComponent<CommonInterface>();
    main->AbInterface = bridge->AddComponent<ZavureZezorodInterface>();
    main->DummyCamera = BuildGroundCamera("DummyCamera");
    BuildLoadingScreen(*main);

    const auto builder = SceneObject::Create("ZavureZezorod", bridge->GetTransform())->AddComponent<ZavureZezorod>();
    builder->AppPreferences = std::make_shared<ZavureZezorodAppPreferencesSO>();
    builder->themeData = Resources::Load<UI::ThemeData>(UI::ThemeData::themeDataName);
    builder->avatarGeneratorServiceTemplate = Template::Load(AvatarGeneratorService::TemplatePath);
}

void BuildLauncherScene() { BuildGroundCamera("Launcher")->Owner().AddComponent<TesterStarter>(); }

}  // namespace PLIX::AB
