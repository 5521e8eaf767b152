#include "scenes/stage.h"

#include "builder/stage/avatar_audio.h"
#include "builder/stage/rendering_cameras.h"
#include "builder/stage/screenshot_camera.h"
#include "builder/zavure_zezorod.h"
#include "engine/audio/audio_source.h"
#include "engine/io/resources.h"
#include "frame/ui/screen.h"
#include "scenes/stage_effects.h"

namespace PLIX::AB {

using namespace StageLayout;

namespace {

/// The least that the wardrobe shows at the figure: a whole card, and a strip of each neighbour.
constexpr Vector2 WardrobeView{5.5f, 7.4f};
/// What the item editor keeps in view of a figure with a tall hat and full hands, and the height of that box's middle.
constexpr Vector2 FigureBox{4.8f, 6.3f};
constexpr float FigureMiddle = SlotY + 2.3f;
/// On a phone the open drawer leaves this share of the editor's height to the figure.
constexpr float ShareAboveDrawer = 0.58f;

/// Fits the lens and the two editor positions to the screen areas, which depend on the device and on the host's bars.
void FitLens(const Stage& stage) {
    AvatarCamera& camera = *stage.avatarCamera;
    const auto heightToShow = [](Vector2 box, const RectTransform& area) {
        const Rect pixels = Utils::GetScreenRect(area);
        return std::max(box.y, box.x * pixels.height / pixels.width);
    };
    const float heightPerDistance = heightToShow(WardrobeView, *camera.wardrobeRectT) / CameraDistance;
    for (const auto& lens : {stage.mainCamera, stage.outfitBackgroundCamera, stage.worldspaceViewCamera}) {
        lens->fieldOfView = 2 * std::atan(heightPerDistance / 2) * RadToDeg;
    }

    const auto standFor = [&](float share) {
        const float height = heightToShow({FigureBox.x, FigureBox.y / share}, *camera.itemGUIRectT);
        return Vector3(0, FigureMiddle, -height / heightPerDistance);
    };
    camera.targetItemUIPositionPhone = standFor(ShareAboveDrawer);
    camera.targetItemUIPositionTablet = standFor(1);
}

Ref<Camera> AddCamera(std::string name, Ref<Transform> parent, LayerMask layers, ClearFlags clear) {
    const auto camera = SceneObject::Create(std::move(name), parent)->AddComponent<Camera>();
    camera->cullingMask = layers;
    camera->clearFlags = clear;
    camera->fieldOfView = 18;
    camera->nearClipPlane = 5;
    camera->farClipPlane = 80;
    return camera;
}

void BuildSnapshotCamera() {
    const auto camera = AddCamera("ScreenshotCamera", {}, 0, ClearFlags::SolidColor);
    const auto snapshots = camera->Owner().AddComponent<ScreenshotCamera>();
    snapshots->cameraSource = camera;
    // The shaders' own studio lights follow the view, so the figure is lit alike from every side and in every picture.
    snapshots->lightSource = SceneObject::Create("Light", camera->GetTransform())->AddComponent<Light>();
    snapshots->lightSource->SetEnabled(false);
}

AvatarAudio::Clips LoadClips(std::initializer_list<std::string_view> names) {
    AvatarAudio::Clips clips;
    for (const std::string_view name : names) {
        if (auto clip = Resources::Load<AudioClip>("Sounds/" + std::string(name))) clips.push_back(std::move(clip));
    }
    return clips;
}

void BuildAudio() {
    const auto object = SceneObject::Create("AvatarAudio");
    const auto audio = object->AddComponent<AvatarAudio>();
    audio->interactionSource = object->AddComponent<AudioSource>();
    audio->reactionSource = object->AddComponent<AudioSource>();
    using A = AvatarAudio;
    audio->allAudioClips = LoadClips({A::CLICK_SOUND, A::DONE_EDITING_SOUND, A::OPEN_DRAWER_SOUND, A::PRESS_SOUND,
                                      A::SWOOSH_SOUND, A::EDIT_OUTFIT_SOUND, A::RANDOM_OUTFIT_SOUND,
                                      A::NEW_OUTFIT_SOUND, A::CELEBRATE_SOUND, A::ROLLOVER_SOUND});
    audio->reactionBricklingClips = LoadClips({"reaction_brickling_1", "reaction_brickling_2", "reaction_brickling_3"});
    audio->reactionPuppetClips = LoadClips({"reaction_puppet_1", "reaction_puppet_2", "reaction_puppet_3"});
}

}  // namespace

Ref<Camera> BuildGroundCamera(std::string name) {
    const auto camera = AddCamera(std::move(name), {}, 0, ClearFlags::SolidColor);
    camera->backgroundColor = Color::FromHex(0x231F20);
    camera->depth = -10;
    return camera;
}

Stage BuildStage() {
    using Table = LayerTable;
    BuildGroundCamera("BackgroundCamera");

    // It clears nothing, because on a low-tier device it needs the stencil that the cards have left.
    Stage stage;
    const LayerMask figure = Table::DEFAULT_LAYER.Bit() | Table::DEFAULT_TRANSPARENT_LAYER.Bit() |
                             Table::OPAQUE_LAYER.Bit() | Table::TRANSPARENT_LAYER.Bit();
    stage.mainCamera = AddCamera("MainCamera", {}, figure, ClearFlags::Nothing);
    SceneObject& main = stage.mainCamera->Owner();
    main.tag = "MainCamera";
    main.GetTransform().SetPosition({0, CameraHeight, -CameraDistance});
    const auto figurePasses = main.AddComponent<AvatarRenderingCamera>();
    figurePasses->priority = 1;
    figurePasses->overlayColor = Color::Clear;

    stage.outfitBackgroundCamera =
        AddCamera("OutfitBackgroundCamera", main.GetTransform(), Layers::MaskOf(CardLayer()), ClearFlags::Nothing);
    stage.outfitBackgroundCamera->Owner().AddComponent<SimpleRenderingCamera>();
    stage.worldspaceViewCamera =
        AddCamera("WorldspaceViewCamera", main.GetTransform(), Layers::MaskOf(Layers::Interface), ClearFlags::Depth);
    stage.worldspaceViewCamera->depth = 1;

    stage.avatarCamera = main.AddComponent<AvatarCamera>();
    stage.avatarCamera->mainCamera = stage.mainCamera;
    stage.avatarCamera->outfitBackgroundCamera = stage.outfitBackgroundCamera;
    stage.avatarCamera->worldspaceViewCamera = stage.worldspaceViewCamera;
    stage.avatarCamera->tweenDuration = 0.7f;
    stage.avatarCamera->SetEnabled(false);
    if (ZavureZezorod::Instance) {
        ZavureZezorod::Instance->OnAppStateChanged.Add(stage.avatarCamera.Get(), [stage](ZavureZezorodState state) {
            if (state == ZavureZezorodState::INIT_USER) FitLens(stage);
        });
    }

    BuildSnapshotCamera();
    BuildAudio();
    BuildStageEffects();
    return stage;
}

}  // namespace PLIX::AB
