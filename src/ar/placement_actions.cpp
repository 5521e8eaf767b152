/*
 * Puts a copy of the active slot's figure on the surface that was hit, lets touches move, turn and
 * scale it, and drives the global shader values behind the ground mask. Spawning cuts the copy's
 * ties to the original's bricks, restyles its renderers, and then sets its size through the same
 * function as later scale changes, so the clamp and the cape restart apply there too. The
 * controller holds what the calls share: the copy, its shadow, the scale and the running cloth
 * routine. The mask functions keep their state in the global shader values alone.
 */
#include "ar/placement_actions.h"

#include "ar/ar_sharing_controller.h"
#include "avatar/figure/animated_cloth.h"
#include "avatar/figure/avatar.h"
#include "avatar/figure/face_deco_player.h"
#include "builder/log_categories.h"
#include "builder/stage/animation_players.h"
#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/input/input.h"
#include "engine/physics/cloth.h"
#include "engine/ui/controls/slider.h"
#include "frame/constants.h"
#include "frame/logger.h"
#include "model/compound_entity_tracker.h"
#include "screens/haptic_controller.h"

namespace PLIX::AB::AR {

namespace {

constexpr PropertyId MaskRadiusMult = "_MaskRadiusMult";
constexpr float FadeMode = 2, StencilAlways = 8;

// Matches a part of the name, so one with something added, such as "AvatarShadow (1)", still
// counts.
bool IsNamed(const Component& component, std::string_view part) {
    return component.Name().find(part) != std::string::npos;
}

/// The copy only borrows the original's materials and bundles, so its end must release none of them.
void Disown(SceneObject& copy) {
    // Inactive instances are included because they hold borrowed bricks just as the visible ones
    // do.
    for (const auto& instance : copy.GetComponentsInChildren<CompoundEntityInstance>(Search::IncludeInactive)) {
        instance->Bricks.clear();
        instance->Detach();
    }
}

}  // namespace

Routine ActionSpawnAvatar::SpawnAvatarCo(Ref<ARSharingController> controller, Action onSpawnCompleted) const {
    // The old copy goes first, so when there is no figure to copy the controller is left with
    // none.
    RemoveCurrentSpawned(controller->spawnedAvatar);
    // Taken once, so that the face set up after the wait comes from the slot that was copied, even
    // if another becomes active meanwhile.
    const UI::SlotPtr slot = controller->currentActive;
    if (!slot || !slot->Component) {
        PLIXLogger::LogDebug(ZavureZezorodLogCategories::AR, "No Avatar set as active");
        co_return;
    }

    // All in one frame, so that the copy is never seen at the size and on the card that it has in the wardrobe.
    Transform& holder = controller->animatedHolder->GetTransform();
    SceneObject& copy = *(controller->spawnedAvatar = Instantiate(slot->SlotHolder->Owner(), holder));
    Disown(copy);
    // The offset is in the holder's units, where the copy is already scaled, so it must shrink
    // along with the figure: a figureScale of 0.5 needs 0.9 instead of 1.8 to bring the feet to
    // the holder's origin.
    copy.GetTransform().SetLocalPosition(Axis::Up * offsetUp * figureScale);
    copy.GetTransform().SetLocalScale(Vector3(figureScale));
    copy.GetTransform().SetLocalRotation({});
    controller->spawnHolder->SetPosition(controller->hitPose.position);
    controller->spawnHolder->SetRotation(ActionMovingAvatar::GetRotationDir(
        controller->arCameraRig->camera->GetTransform().Position(), controller->hitPose.position));
    // Finds the renderers through the controller, so spawnedAvatar must be set before this.
    SetSpawnedVisuals(*controller);
    OnScaleSliderChanged(holder, *controller, controller->scaleFactor);
    controller->CollectAvatarRenderers();
    HapticController::DoHapticFeedback();
    co_await NextFrame();
    // The copy may have been removed during the wait. Then there is nothing left to set up, and
    // the callback is not made.
    if (!controller->spawnedAvatar) co_return;

    // Routines are not copied, so whatever was playing starts over.
    if (const auto player = copy.GetComponentInChildren<SkinnedAnimationPlayer>()) player->ReturnToIdleAnimation();
    // Without a face draft in the slot, the face stays as it was copied.
    if (const auto face = copy.GetComponentInChildren<FaceDecoPlayer>(); face && slot->Component->FaceDraft) {
        face->Init();
        face->SetFacialExpression(*slot->Component->FaceDraft);
        face->SetupFaceMaterial(FaceDecoPlayer::KeepSpecular);
    }
    ReskinCape(copy);
    if (onSpawnCompleted) onSpawnCompleted();
}

// Sorts the renderers by name. The outfit test comes first, so a name that contains both parts is
// hidden rather than treated as the shadow.
void ActionSpawnAvatar::SetSpawnedVisuals(ARSharingController& controller) const {
    using namespace Constants;
    // Being global, this reaches every material that reads the texture, not just those of the
    // copy.
    ShaderGlobals().SetTexture(SHADER_DP_MARK_TEX, Texture::White());
    for (const auto& renderer : controller.spawnedAvatar->GetComponentsInChildren<Renderer>()) {
        if (IsNamed(*renderer, "Outfit")) {
            // The card, its frame and its buttons.
            renderer->Owner().SetActive(false);
        } else if (IsNamed(*renderer, AVATAR_SHADOW_NAME_ID)) {
            // Each spawn gets its own material, so changes to this shadow do not reach the
            // template. shadowMaterial must be set by now.
            renderer->SetSharedMaterial(std::make_shared<Material>(*shadowMaterial));
            controller.avatarShadow = renderer->GetTransform();
            // The wardrobe tips it towards its own camera.
            controller.avatarShadow->SetLocalEulerAngles({90, 0, 0});
        } else {
            for (const auto& material : renderer->OwnMaterials()) {
                if (!material) continue;
                // No card writes the stencil here that a low-tier device clips the figure to.
                if (material->HasProperty(SHADER_STENCIL_COMP)) material->SetFloat(SHADER_STENCIL_COMP, StencilAlways);
                // The alpha is replaced, not multiplied, so a fade material ends at 0.6 by
                // default, whether it had 0.3 or 1 before.
                if (material->HasProperty(SHADER_MODE) && material->GetFloat(SHADER_MODE) == FadeMode) {
                    material->SetMainColor(material->MainColor().WithAlpha(transparentMaterialsAlpha));
                }
            }
        }
    }
}

// Stores the clamped value, not the one asked for: 0.5 becomes 0.35 in both the controller and the
// transform.
void ActionSpawnAvatar::OnScaleSliderChanged(Ref<Transform> target, ARSharingController& controller, float scale) {
    if (!target) return PLIXLogger::LogDebug(ZavureZezorodLogCategories::AR, "No Avatar Is Spawned...");
    controller.scaleFactor = std::clamp(scale, MIN_SCALE, MAX_SCALE);
    target->SetLocalScale(Vector3(controller.scaleFactor));
    // Stopping the earlier routine keeps the cloth off while the scale is still changing and
    // starts the count of frames anew. Otherwise an older routine could switch the cloth on in the
    // middle of a drag.
    controller.clothToggleCo.Stop();
    controller.clothToggleCo = controller.Start(ToggleClothCo(target));
}

Routine ActionSpawnAvatar::ToggleClothCo(Ref<Transform> parent) {
    const auto cloth = parent->Owner().GetComponentInChildren<Cloth>();
    if (!cloth) co_return;
    cloth->SetEnabled(false);
    // One axis stands for all three, because OnScaleSliderChanged scales uniformly.
    if (const auto cape = cloth->Owner().GetComponent<AnimatedCloth>()) {
        cape->ReverseScaleChildren(parent->LocalScale().x);
    }
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
    // The figure may have been removed during these frames, and its cloth with it.
    if (!cloth) co_return;
    cloth->SetEnabled(true);
    ReskinCape(parent->Owner());
}

void ActionSpawnAvatar::ReskinCape(SceneObject& target) {
    if (const auto cape = target.GetComponentInChildren<AnimatedCloth>()) cape->Skin();
}

// The height difference is dropped, so a camera held above does not tip the figure back. A camera
// at (1, 1.5, 2) and a figure at the origin give the direction (1, 0, 2).
Quaternion ActionMovingAvatar::GetRotationDir(const Vector3& cameraPosition, const Vector3& position) {
    return LookRotation({cameraPosition.x - position.x, 0, cameraPosition.z - position.z});
}

void ActionMovingAvatar::ScaleSpawn(Slider& phone, Slider& landscape) const {
    const Touch &first = Input::Touches()[0], &second = Input::Touches()[1];
    const Vector2 apart = first.position - second.position;
    // Taking each finger's last movement back gives their previous distance. Fingers now 300 apart
    // that were 280 apart give a spread of 20, and pinching together gives a negative one.
    const float spread = glm::length(apart) - glm::length(apart - first.deltaPosition + second.deltaPosition);
    if (std::abs(spread) <= 0.01f) return;
    // At the default speed and 60 frames a second, a spread of 20 changes the sliders by 20 *
    // 0.001 * 6 / 60 = 0.002.
    const float change = spread * 0.001f * pinchScaleSpeed * Time::Delta();
    for (Slider* slider : {&phone, &landscape}) slider->SetValue(slider->Value() + change);
}

void ActionMovingAvatar::RotateSpawn(Transform& target) const {
    const float dx = Input::Touches()[0].deltaPosition.x;
    // On a screen 1000 wide, the finger must move more than 10 in one frame by default.
    if (!allowRotation || std::abs(dx / Screen().Size().x) <= thresholdRotate) return;
    // Only the direction of the swipe counts, and the turn goes against its sign. The default
    // speed is 405 degrees a second, or 6.75 in a frame of 1/60 second. Zero for the other two
    // angles keeps the figure upright.
    target.SetEulerAngles({0, target.EulerAngles().y - std::copysign(Time::Delta() * speedRotate * 100, dx), 0});
}

Routine ActionMovingAvatar::Move2PositionCo(Ref<Transform> target, Vector3 position, float duration) {
    for (float left = duration; left > 0;) {
        left -= Time::Delta();
        target->SetPosition(Lerp(target->Position(), position, 1 - left / duration));
        co_await NextFrame();
    }
}

// There is one mask for every material that reads these values, so a later call replaces an
// earlier one.
void ActionShaderManipulator::SetShaderPos(const Vector3& position, float radius, float softness) {
    ShaderGlobals().SetVector("_MaskOriginPosition", Vector4(position, 0));
    ShaderGlobals().SetFloat("_MaskRadius", radius);
    ShaderGlobals().SetFloat("_MaskSoftness", softness);
}

void ActionShaderManipulator::SetGlobalMult() { ShaderGlobals().SetFloat(MaskRadiusMult, 0); }

Routine ActionShaderManipulator::ToggleShaderRadiusCo(float finalAmt) const {
    // Read back from the shader on each step, so a fade that replaces a half-finished one goes on
    // from there without a jump.
    const auto current = [] { return ShaderGlobals().GetFloat(MaskRadiusMult); };
    for (float left = Approximately(current(), finalAmt) ? 0 : durChangePlaneRadiusSize; left > 0;) {
        left -= Time::Delta();
        ShaderGlobals().SetFloat(MaskRadiusMult, Lerp(current(), finalAmt, 1 - left / durChangePlaneRadiusSize));
        co_await NextFrame();
    }
    // Sets the exact value after the last timed step, and is the only write when the loop is
    // skipped because the value is already close or the duration is zero.
    ShaderGlobals().SetFloat(MaskRadiusMult, finalAmt);
}

}  // namespace PLIX::AB::AR
