#pragma once

#include <memory>

#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace Kiro {
class Slider;
}

namespace PLIX::AB::AR {

class ARSharingController;

/// Makes the copy of the active avatar, and scales it.
struct ActionSpawnAvatar {
    static constexpr float MIN_SCALE = 0.01f;
    static constexpr float MAX_SCALE = 0.35f;
    static constexpr std::string_view AVATAR_SHADOW_NAME_ID = "AvatarShadow";

    float offsetUp = 1.8f;   ///< From the slot's origin down to the figure's feet.
    float figureScale = 1;   ///< Of the copy within its holder.
    float maxDistSpawn = 4;  ///< The farthest hit that starts a placement.
    float transparentMaterialsAlpha = 0.6f;
    std::shared_ptr<Material> shadowMaterial;

    /// Does not call back when there is no figure to copy.
    Routine SpawnAvatarCo(Ref<ARSharingController> controller, Action onSpawnCompleted) const;
    static void RemoveCurrentSpawned(Ref<SceneObject>& copy) { Destroy(std::exchange(copy, {})); }
    void SetSpawnedVisuals(ARSharingController& controller) const;

    /// The farther the surface, the larger the figure starts.
    float InitialScale(float distance) const { return Lerp(MIN_SCALE, MAX_SCALE, distance / maxDistSpawn); }
    static void OnScaleSliderChanged(Ref<Transform> target, ARSharingController& controller, float scale);
    /// Starts the cape afresh, once the scale has stood still for three frames.
    static Routine ToggleClothCo(Ref<Transform> parent);
    static void ReskinCape(SceneObject& target);
};

/// Moves, turns and scales the copy as the fingers say.
struct ActionMovingAvatar {
    bool allowRotation = true;
    float pinchScaleSpeed = 6;
    float thresholdRotate = 0.01f;  ///< In screen widths a frame.
    float speedRotate = 4.05f;      ///< In hundreds of degrees a second.

    /// Upright, and facing the camera.
    static Quaternion GetRotationDir(const Vector3& cameraPosition, const Vector3& position);
    /// Needs two touches.
    void ScaleSpawn(Slider& phone, Slider& landscape) const;
    /// Needs one touch. Any swipe that is fast enough turns at the same rate.
    void RotateSpawn(Transform& target) const;
    static Routine Move2PositionCo(Ref<Transform> target, Vector3 position, float duration);
};

/// Sets the global shader values from which the ground mask is drawn.
struct ActionShaderManipulator {
    static constexpr float HIDE_OFFSET_UP = 8000;

    float durChangePlaneRadiusSize = 0.3f;

    static void SetShaderPos(const Vector3& position, float radius, float softness);
    static void MoveToSpace() { SetShaderPos(Axis::Up * HIDE_OFFSET_UP, 0, 0); }
    /// Closes the mask at once.
    static void SetGlobalMult();
    /// Opens the mask to 1, or closes it to 0.
    Routine ToggleShaderRadiusCo(float finalAmt) const;
    static void SetMaterialTintColor(Material& material, Color color) { material.SetColor("_TintColor", color); }
};

}  // namespace PLIX::AB::AR
