#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"

// What a device knows of the place it is in. Everything here is in session space: metres, y up, and the origin where
// the device was when the session began.

namespace Kiro {

class TextureSource;

enum class ArSessionState {
    None,
    Unsupported,
    CheckingAvailability,
    NeedsInstall,
    Installing,
    Ready,
    Initializing,
    Tracking,
};

/// As much of a flat surface as has been seen.
struct ArPlane {
    int id = 0;
    Pose pose;                     ///< Its y axis is the normal.
    std::vector<Vector2> polygon;  ///< The convex boundary, as x and z about the pose.

    /// How far along the ray it meets the front of the plane, inside the polygon.
    std::optional<float> Raycast(const Ray& ray) const;
};

struct ArLightEstimate {
    float brightness = 1;  ///< 0..1
    Color color = Color::White;
    Vector3 direction = -Axis::Up;  ///< The way that the main light travels.
};

struct ArFrame {
    Pose cameraPose;
    float fieldOfView = 60;  ///< Vertical, in degrees, of the part of the camera image that fills the screen.
    std::vector<ArPlane> planes;
    std::vector<Vector3> featurePoints;
    std::optional<ArLightEstimate> light;
};

/// The camera and its tracking, which a port supplies as `Platform().ar`. Applications use the components of
/// "engine/ar/ar.h". Main thread only.
class ArDevice {
public:
    virtual ~ArDevice() = default;

    virtual ArSessionState State() const = 0;
    /// From None, or during a check. The state is CheckingAvailability until a later frame has the answer.
    virtual void CheckAvailability() = 0;

    /// Begins a session that knows nothing yet. Does nothing on a device without support.
    virtual void Start() = 0;
    /// Forgets what the session has found, and lets go of the camera.
    virtual void Stop() = 0;
    /// Once a frame, ahead of the application's turn.
    virtual void Update(float seconds) = 0;

    virtual const ArFrame& Frame() const = 0;
    /// What the camera sees in this frame, cut to the shape of the screen. Null outside a session.
    virtual std::shared_ptr<TextureSource> CameraImage() = 0;
};

}  // namespace Kiro
