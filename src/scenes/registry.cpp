/*
 * Connects names and paths with the functions that build what they stand for. RegisterScenes hands
 * over the builders, which run when the engine asks for them, and passes AddAnimationPlayer on to
 * the rigs.
 */
#include "scenes/registry.h"

#include "avatar/service/avatar_generator_service.h"
#include "builder/app_preferences.h"
#include "builder/scene_names.h"
#include "builder/stage/animation_players.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "frame/scene/hierarchy.h"
#include "scenes/entry_scene.h"
#include "scenes/main_scene.h"
#include "scenes/rigs.h"
#include "scenes/theme_assets.h"

namespace PLIX::AB {

namespace {

// Puts the generator and the service on one object, each with its own preferences.
Ref<SceneObject> BuildAvatarService() {
    const auto object = SceneObject::Create("AvatarGenerator");
    // The catalogue says of each item which version of the app it needs.
    object->AddComponent<AvatarGenerator>()->AppPreferences = std::make_shared<ZavureZezorodAppPreferencesSO>();
    object->AddComponent<AvatarGeneratorService>()->itemLoadPreferences =
        std::make_shared<ZavureZezorodItemLoadPreferencesSO>();
    return object;
}

// Gives a finished rig the animation player of its figure. The bones are found by name and used
// unchecked, so the rig must contain them.
void AddAnimationPlayer(SceneObject& rig, AvatarType figureType) {
    const bool puppet = figureType == AvatarType::Puppet;
    const auto bone = [&](std::string_view name) -> Transform& {
        return Utils::GetChildSceneObject(rig, name)->GetTransform();
    };

    Ref<SkinnedAnimationPlayer> player;
    if (puppet) {
        player = rig.AddComponent<PuppetSkinnedAnimPlayer>();
    } else {
        player = rig.AddComponent<BricklingSkinnedAnimPlayer>();
    }
    // The two rigs name their bones differently, and a Brickling's arm stands in for the wrist.
    player->rightWristT = bone(puppet ? "wrist_R" : "arm_R");
    player->leftWristT = bone(puppet ? "wrist_L" : "arm_L");
    // The player names its own spine bone, so it has to exist first.
    player->spineJointT = bone(player->SpineBoneName());
}

}  // namespace

void RegisterScenes() {
    Template::Register(std::string(AvatarGeneratorService::TemplatePath), BuildAvatarService);
    // The decorator keeps the rigs code free of the builder's animation players.
    RegisterRigTemplates(AddAnimationPlayer);
    RegisterThemes();
    Scenes::Register(LauncherScene, BuildLauncherScene);
    Scenes::Register(SceneNames::SCENE_ENTRY_AB, BuildEntryScene);
    Scenes::Register(SceneNames::SCENE_AB_MAIN, BuildMainScene);
}

}  // namespace PLIX::AB
