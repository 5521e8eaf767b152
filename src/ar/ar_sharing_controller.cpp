/*
 * Ties the scene objects of one AR session to the flow in ARSharingData, which gets this
 * controller passed in on every call. Waking finds the canvas and switches the rendering manager's
 * object off, enabling starts the flow, and each frame drives it. The exit switches that object on
 * again and raises the event on which ARManager takes the AR view down.
 */
#include "ar/ar_sharing_controller.h"

#include <algorithm>

#include "ar/ar_canvas_controller.h"
#include "ar/ar_sharing_data.h"
#include "builder/stage/shared_fx_manager.h"
#include "engine/animation/animator.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "rendering/rendering_manager.h"

namespace PLIX::AB::AR {

void ARAnimatedController::ToggleAnimState(bool on) const { animator->SetBool(onAnimID, on); }

void ARAnimatedController::PlaceOnGround() const {
    if (const auto effects = SharedFXManager::Instance()) {
        effects->UseSharedFX(SharedFXType::arGroundPlaced, GetTransform().Position());
    }
}

void ARSharingController::OnWake() {
    arCanvasController = Owner().GetComponentInChildren<ARCanvasController>();
    if (const auto manager = RenderingManager::Existing()) renderingManagerObject = manager->Owner();
    if (renderingManagerObject) renderingManagerObject->SetActive(false);
}

void ARSharingController::OnEnable() { arSharingData->OnInit(*this); }

void ARSharingController::OnFrame() { arSharingData->OnUpdate(*this); }

// The countdown in InitializeARCo counts as busy too, although arState is None during it.
bool ARSharingController::IsBusy() const {
    return changeStateCo.IsRunning() || initializeCo.IsRunning() || arCanvasController->IsBusy();
}

void ARSharingController::ExitAR() {
    // Comes before the event, because ARManager's handler for it destroys this controller's
    // object.
    if (renderingManagerObject) renderingManagerObject->SetActive(true);
    OnExitAREvent();
}

void ARSharingController::ToggleShadow(bool on) const {
    if (avatarShadow) avatarShadow->Owner().SetActive(on);
}

void ARSharingController::CollectAvatarRenderers() {
    static constexpr std::string_view leftOut[] = {ActionSpawnAvatar::AVATAR_SHADOW_NAME_ID, "Outfit", "Decor"};
    renderersData.clear();
    for (const auto& renderer : animatedHolder->Owner().GetComponentsInChildren<Renderer>()) {
        // Matches any part of the name, so a renderer named OutfitCard is left out as well.
        const auto named = [&](std::string_view part) { return renderer->Name().find(part) != std::string::npos; };
        if (std::ranges::any_of(leftOut, named) || !renderer->SharedMesh()) continue;
        if (const auto skinned = renderer.As<SkinnedMeshRenderer>()) {
            // The shared mesh of a skinned renderer lacks the current pose, so that pose is baked
            // into a mesh of its own. Later changes of pose are not followed.
            const auto snapshot = std::make_shared<Mesh>();
            skinned->BakeMesh(*snapshot);
            renderersData.push_back({renderer->GetTransform(), snapshot});
        } else if (renderer.As<MeshRenderer>()) {
            renderersData.push_back({renderer->GetTransform(), renderer->SharedMesh()});
        }
    }
}

}  // namespace PLIX::AB::AR
