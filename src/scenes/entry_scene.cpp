/*
 * Builds the start scene and the developers' launcher. In the start scene the host's receivers,
 * the application object and the loading screen all hang under one bridge object, so they live and
 * go together. The launcher needs no more than a camera that carries the tester's starter.
 */
#include "scenes/entry_scene.h"

#include "avatar/service/avatar_generator_service.h"
#include "builder/app_preferences.h"
#include "builder/host/main_component.h"
#include "builder/platform/tester_starter.h"
#include "builder/zavure_zezorod.h"
#include "engine/graphics/camera.h"
#include "engine/io/resources.h"
#include "scenes/kit.h"
#include "scenes/stage.h"
#include "screens/themes.h"

namespace PLIX::AB {

namespace {

/// Stands in for the main scene's own loading view until that scene is there.
void BuildLoadingScreen(Main& main) {
    const auto screen = Kit::Overlay("ABLoadingScreen", main.GetTransform(), 0);
    RectTransform& room = RectTransform::Create("Picture", screen)->Place(Anchor::Center, {0, 56}, Vector2(280));
    SceneObject& picture = Kit::Area("AvatarImage", room)->Owner();
    main.LoadingScreenAvatarImage = picture.AddComponent<RawImage>();
    // Keeps the whole picture visible inside the square of 280: one twice as wide as high becomes
    // 280 by 140.
    picture.AddComponent<AspectFitter>()->aspectMode = AspectMode::FitInParent;
    main.ABLoadingScreenGO = screen->Owner();
    main.ABLoadingScreenGO->SetActive(false);
}

}  // namespace

void BuildEntryScene() {
    const auto bridge = SceneObject::Create("HostBridge");
    const auto main = bridge->AddComponent<Main>();
    // Has to share its object with the ZavureZezorodInterface, because message delivery looks that
    // one up on this component's owner.
    bridge->AddComponent<CommonInterface>();
    main->AbInterface = bridge->AddComponent<ZavureZezorodInterface>();
    main->DummyCamera = BuildGroundCamera("DummyCamera");
    BuildLoadingScreen(*main);

    const auto builder = SceneObject::Create("ZavureZezorod", bridge->GetTransform())->AddComponent<ZavureZezorod>();
    // These fields are set after AddComponent returns, so code that runs inside that call cannot
    // rely on them yet.
    builder->AppPreferences = std::make_shared<ZavureZezorodAppPreferencesSO>();
    builder->themeData = Resources::Load<UI::ThemeData>(UI::ThemeData::themeDataName);
    builder->avatarGeneratorServiceTemplate = Template::Load(AvatarGeneratorService::TemplatePath);
}

void BuildLauncherScene() { BuildGroundCamera("Launcher")->Owner().AddComponent<TesterStarter>(); }

}  // namespace PLIX::AB
