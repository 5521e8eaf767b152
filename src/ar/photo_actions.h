#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/ui/rect_transform.h"
#include "frame/namespaces.h"

namespace PLIX::AB::AR {

/// Photographs the square in the middle of the screen.
struct ActionTakePhoto {
    float scaleFactor = 0.9f;  ///< The frame's side, as a share of the screen's shorter one.

    /// Its size is in the units of a canvas with this many pixels to one.
    Rect GetImageRect(float canvasScalerFactor, bool isLandscape) const;
    /// `toggle` hides (true) and restores (false) whatever must not be in the photo. `onTakenPhoto` gets the photo
    /// both as a texture and encoded.
    static Routine TakeThePhotoDynamic(Ref<RectTransform> frame, std::function<void(bool)> toggle,
                                       std::function<void(std::shared_ptr<Texture>, std::string)> onTakenPhoto);
    /// The form in which a photo goes to the host: a PNG file in Base64. Empty for no photo.
    static std::string Encode(const std::shared_ptr<Texture>& photo);
};

/// Tells whether something shows inside a frame in the middle of the screen.
struct ActionInViewCheck {
    float shrinkFrameFactor = 1;

    /// The margins beside and above a frame of this size in canvas units, as shares of the screen.
    Vector2 GetViewportLimits(Vector2 size, float canvasScale) const;
    /// One vertex is enough, if it lies in front of the camera and strictly inside the frame.
    bool CheckIfVerticesInView(std::span<const Vector3> vertices, const Matrix4& localToWorld, const Camera& camera,
                               Vector2 size, float canvasScale) const;
};

}  // namespace PLIX::AB::AR
