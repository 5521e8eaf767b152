#pragma once

#include <vector>

#include "engine/ar/ar_device.h"
#include "engine/graphics/backdrop.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"

// Augmented reality in the scene. An ArSession anywhere keeps the device tracking; an ArOrigin places what it finds,
// and the services below sit on the origin's object.

namespace Kiro {

/// The device tracks while one of these is enabled.
class ArSession final : public Component {
public:
    static ArSessionState State();
    /// Ends once State() is neither None nor CheckingAvailability.
    static Routine CheckAvailability();
    static std::optional<ArLightEstimate> LightEstimate();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Its transform is session space. Its camera follows the device, and draws the scene over the camera image.
class ArOrigin final : public Component {
public:
    /// On a child of this object.
    Ref<Camera> camera;

    /// A new object with an origin, the three services, and the child "AR Camera", whose depth and layers are the
    /// caller's to set.
    static Ref<ArOrigin> Create(std::string name, Ref<Transform> parent = {});

    /// For the engine's loop only: moves the device on, and every origin's camera with it.
    static void UpdateAll(float seconds);

private:
    void OnEnable() override;
    void OnDisable() override;
    void FollowDevice();
};

/// Puts the device's camera image behind what the camera on its object draws.
class ArCameraBackground final : public Component, public Backdrop {
public:
    std::shared_ptr<TextureSource> BackdropImage() override;
};

struct ArHit {
    Pose pose;           ///< In the world.
    float distance = 0;  ///< From the camera, in session space.
    int planeId = 0;
};

class ArRaycaster final : public Component {
public:
    /// Replaces `hits` with the planes whose polygon lies under the screen point, nearest first. False for none.
    bool Raycast(Vector2 screenPoint, std::vector<ArHit>& hits) const;
};

/// Holds its object, and so its children, at the place in the room where it stood when the anchor was added.
class ArAnchor final : public Component {
private:
    void OnEnable() override;
    void OnLateFrame() override;

    Ref<ArOrigin> _origin;
    Pose _inSession;
};

class ArAnchorService final : public Component {
public:
    /// Enabled, in a session.
    bool IsRunning() const;
};

/// Shows the points that the device tracks as small squares that face the camera, while it is enabled. Give it a
/// material of the shader "AR/FeaturePoints", whose "_TintColor" colours and hides them.
class ArFeaturePoints final : public Renderer {
public:
    /// The side of a square, as a share of its distance.
    float pointSize = 0.03f;

    ArFeaturePoints() = default;
    ArFeaturePoints(const ArFeaturePoints& original) : Renderer(original), pointSize(original.pointSize) {}

    std::shared_ptr<Mesh> SharedMesh() const override { return _mesh; }
    void OnWillRender(const Camera& camera) override;

private:
    std::shared_ptr<Mesh> _mesh;
};

/// Draws the polygons of all planes with its material, while it is enabled. Add it to a child of the origin that has
/// no pose of its own; the shader "AR/GroundMask" is made for it.
class ArPlaneRenderer final : public Renderer {
public:
    ArPlaneRenderer() = default;
    ArPlaneRenderer(const ArPlaneRenderer& original) : Renderer(original) {}

    std::shared_ptr<Mesh> SharedMesh() const override { return _mesh; }
    void OnWillRender(const Camera& camera) override;

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace Kiro
