/*
 * Carries out the changes between AR states as routines on the session's controller. ChangeARState
 * replaces the running change with a new ChangeARStateCo, which locks the canvas, does the work of
 * entering the state, and only then sets arState and unlocks. Finding a surface leads through
 * InitializeARCo to placement. From there the figure is anchored for the photo, and released again
 * when the user goes back.
 */
#include "ar/ar_canvas_controller.h"
#include "ar/ar_sharing_controller.h"
#include "ar/ar_sharing_data.h"
#include "avatar/figure/avatar.h"
#include "builder/outfits/outfit_storage.h"
#include "builder/stage/shared_fx_manager.h"
#include "engine/core/clock.h"
#include "frame/ui/controls.h"
#include "frame/ui/routines.h"
#include "screens/haptic_controller.h"

namespace PLIX::AB::AR {

using enum ARState;

bool ARSharingData::Cast(Controller& controller) {
    const Vector2 middle = controller.arCameraRig->camera->ViewportToScreenPoint({0.5f, 0.5f, 0});
    if (!controller.arPlaneRaycaster->Raycast(middle, controller.s_Hits)) return false;
    controller.hitPose = controller.s_Hits.front().pose;
    return true;
}

Routine ARSharingData::InitializeARCo(Ref<Controller> controller, float castDist) const {
    // Ends the search, so that OnUpdate casts no more and hitPose stays on the surface found while
    // the countdown runs.
    ChangeARState(*controller, None);
    for (float left = wait2InitDur; left > 0;) {
        left -= Time::Delta();
        // Runs from 0 to 1 as the time passes: with a wait of 0.35 s and 0.28 s left, the curve is
        // read at 0.2. The last step can read it slightly past 1.
        controller->arCanvasController->SetLoadImage(scalerCurve.Evaluate(1 - left / wait2InitDur));
        co_await NextFrame();
    }
    controller->arCanvasController->SetLoadImage(0);
    if (const auto effects = SharedFXManager::Instance()) {
        effects->UseSharedFX(SharedFXType::arSpawn, controller->hitPose.position);
    }
    co_await Utils::WaitCO(0.5f);
    ApplyScale2Sliders(*controller, actionSpawnAvatar.InitialScale(castDist));
    ChangeARState(*controller, PositionSizeAndOrientation);
}

void ARSharingData::ApplyScale2Sliders(Controller& controller, float initScale) {
    controller.scaleFactor = initScale;
    for (const ARLayout& layout : controller.arCanvasController->layouts) {
        Slider& slider = *layout.sliderScale;
        slider.minValue = ActionSpawnAvatar::MIN_SCALE;
        slider.maxValue = ActionSpawnAvatar::MAX_SCALE;
        // Set before the handler below is added, so this first value does not reach
        // OnScaleSliderChanged through it.
        slider.SetValue(initScale);
        slider.onValueChanged.Add([&controller](float scale) {
            ActionSpawnAvatar::OnScaleSliderChanged(controller.animatedHolder->GetTransform(), controller, scale);
        });
    }
}

void ARSharingData::ChangeARState(Controller& controller, ARState state) const {
    // A change stopped halfway leaves arState at None and the canvas locked. The new change puts
    // both right when it ends, so one must follow at once.
    controller.changeStateCo.Stop();
    controller.changeStateCo = controller.Start(ChangeARStateCo(controller, state));
}

Routine ARSharingData::ChangeARStateCo(Ref<Controller> controller, ARState newState) const {
    ARCanvasController& canvas = *controller->arCanvasController;
    canvas.ToggleCanvasInteractivity(false);
    // Relies on the order of ARState: from TakingPhoto to PositionSizeAndOrientation is back, and
    // from None nothing is. The exchange also suspends the per-frame work of the old state until
    // the new one is set.
    const bool goingBack = newState < std::exchange(controller->arState, None);

    // A panel that shows the photo has to wait for it.
    const bool showsPhoto = newState == PhotoTaken || newState == PhotoTakenRevoked;
    // Started without waiting, so the panel changes while the state is being entered.
    if (!showsPhoto) canvas.Start(canvas.SetCurrentCanvasGroup(newState, controller->isLandscape, goingBack));
    canvas.SetGeneralButtonsImageColor(newState == PhotoTaken ? Color::Black : Color::White);

    if (newState == None || newState == LookingForPlacement) {
        const bool looking = newState == LookingForPlacement;
        ActionShaderManipulator::SetMaterialTintColor(*psCloudMaterial, looking ? particlesCol : Color::Clear);
        ToggleImageSpin(*controller, false);
        controller->animatedHolder->ToggleAnimState(looking);
        controller->ToggleShadow(false);
    } else if (newState == PositionSizeAndOrientation) {
        if (!goingBack) TrackPage("arplace");
        co_await EnterPlacement(controller);
    } else if (newState == TakingPhoto) {
        if (!goingBack) TrackPage("artakephoto");
        co_await EnterTakingPhoto(controller);
    } else {
        // Counts on the login states being the last in ARState. One added after them would be
        // tracked as arunlock too.
        if (newState >= PlayAccLogin && !goingBack) TrackPage("arunlock");
        co_await HandlePhotoTakingStates(controller);
    }

    if (showsPhoto) co_await canvas.SetCurrentCanvasGroup(newState, controller->isLandscape, goingBack);
    // Set only when the entering work is done, so OnUpdate does not move the figure while a
    // routine is still placing it. The buttons follow a frame later.
    controller->arState = newState;
    co_await NextFrame();
    canvas.ToggleCanvasInteractivity(true);
}

Routine ARSharingData::EnterPlacement(Ref<Controller> controller) const {
    HapticController::DoHapticFeedback();
    if (!controller->spawnedAvatar) {
        co_await actionSpawnAvatar.SpawnAvatarCo(controller, [this, controller] { OnSpawned(*controller); });
    }
    Transform& holder = *controller->spawnHolder;
    if (controller->refPoint) {
        // The former parent is brought to the figure's place before it takes the holder back from
        // the anchor.
        controller->ogSpawnHolderParent->SetPosition(holder.Position());
        holder.SetParent(controller->ogSpawnHolderParent);
        // With the old anchor gone, EnterTakingPhoto makes a new one for the new place. If the
        // service is not running, the anchor is kept and used again.
        if (controller->anchorService->IsRunning()) DestroyNow(controller->refPoint);
    }
    controller->animatedHolder->ToggleAnimState(true);
    DisableParticles();
    // Starts the mask under the figure. It also makes the figure's own place the target of the
    // move below, should the cast there miss.
    controller->hitPose.position = holder.Position();
    UpdateShaderPosition(*controller, true);
    ToggleImageSpin(*controller, true);
    co_await actionShaderManipulator.ToggleShaderRadiusCo(1);
    // The device may have moved while the mask was opening, and OnUpdate casts nothing during a
    // change, so the target is looked up again here.
    Cast(*controller);
    co_await ActionMovingAvatar::Move2PositionCo(holder, controller->hitPose.position,
                                                 durRepositionSpawnHolderOnStateChange);
}

void ARSharingData::OnSpawned(Controller& controller) const {
    controller.ToggleShadow(true);
    const bool brickling = controller.currentActive->Outfit->FigureType == AvatarType::Brickling;
    controller.arCanvasController->SetUpScaleButtons(brickling ? spriteBricklingBig : spritePuppetBig,
                                                     brickling ? spriteBricklingSmall : spritePuppetSmall);
}

Routine ARSharingData::EnterTakingPhoto(Ref<Controller> controller) const {
    HapticController::DoHapticFeedback();
    // Back from a photo, the copy is anchored already.
    if (!controller->refPoint) {
        controller->refPoint = controller->Owner().AddComponent<ArAnchor>();
        // Recorded only along with a new anchor. On the way back from a photo the holder's parent
        // is the anchor, and storing that would lose the original one.
        controller->ogSpawnHolderParent = controller->spawnHolder->Parent();
    }
    controller->spawnHolder->SetParent(controller->refPoint->GetTransform());
    DisableParticles();
    controller->animatedHolder->ToggleAnimState(false);
    controller->ToggleShadow(true);
    ToggleImageSpin(*controller, false);
    controller->arCanvasController->ToggleBlackRects(true);
    co_await actionShaderManipulator.ToggleShaderRadiusCo(0);
}

Routine ARSharingData::HandlePhotoTakingStates(Ref<Controller> controller) const {
    DisableParticles();
    // At 100 times the speed, a frame of 16 ms counts as 1.6 s, more than the 0.7 s the move
    // takes. The arrows are thus gone after one step, and waiting for it keeps them out of the
    // photo.
    co_await ToggleImageSpin(*controller, false, 100);
    controller->animatedHolder->ToggleAnimState(false);
    controller->ToggleShadow(true);

    const ARCanvasController& canvas = *controller->arCanvasController;
    const auto hideInterface = [&](bool hidden) {
        Utils::ToggleCanvasGroup(canvas.cgMaster, !hidden);
        controller->arFeaturePoints->SetEnabled(!hidden);
        // Showing the interface again does not bring back the ground mask or the black bars.
        // EnterTakingPhoto turns the bars on again, and placement sets the mask.
        if (!hidden) return;
        ActionShaderManipulator::MoveToSpace();
        canvas.ToggleBlackRects(false);
    };
    const auto keep = [&](std::shared_ptr<Texture> photo, std::string file) {
        // Both layouts get the picture before it is moved into the controller, which leaves the
        // parameter empty.
        for (const ARLayout& layout : canvas.layouts) layout.imagePhoto->texture = photo;
        controller->lastTakenPhoto = std::move(photo);
        controller->lastTakenPhotoFile = std::move(file);
        HapticController::DoHapticFeedback();
    };
    const Ref<RectTransform> frame = canvas.Layout(controller->isLandscape).imageFrame->GetRectTransform();
    // Both lambdas refer to locals of this routine, so it has to wait here until the photo is
    // done.
    co_await ActionTakePhoto::TakeThePhotoDynamic(frame, hideInterface, keep);
}

RoutineHandle ARSharingData::ToggleImageSpin(Controller& controller, bool on, float speedMod) {
    // An older, slower move would otherwise bring the arrows back into the photo.
    controller.imageSpinCo.Stop();
    return controller.imageSpinCo = controller.Start(ToggleImageSpinCo(controller, on, speedMod));
}

Routine ARSharingData::ToggleImageSpinCo(Ref<Controller> controller, bool on, float speedMod) {
    constexpr float duration = 0.7f;
    Transform& sprite = controller->imageSpinSpriteRenderer->GetTransform();
    const auto material = controller->imageSpinSpriteRenderer->SharedMaterial();
    const Vector3 position = on ? Vector3() : Axis::Up * 3.0f;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::Delta() * speedMod;
        const Color color = material->MainColor();
        // Each step starts from the present position, so a move that replaces another goes on
        // without a jump. The shares add up faster than a straight line: after steps of 0.1 and
        // 0.2, 0.9 times 0.8, or 0.72 of the way, is left. The step that reaches 1 lands on the
        // target.
        sprite.SetLocalPosition(Lerp(sprite.LocalPosition(), position, elapsed / duration));
        material->SetMainColor(color.WithAlpha(Lerp(color.a, on ? 0.3f : 0, elapsed / duration)));
        co_await NextFrame();
    }
}

void ARSharingData::UpdateShaderPosition(const Controller& controller, bool hasHit) {
    if (!hasHit) return ActionShaderManipulator::MoveToSpace();
    ActionShaderManipulator::SetShaderPos(controller.hitPose.position, controller.shaderRadius,
                                          controller.shaderSoftness);
}

}  // namespace PLIX::AB::AR
