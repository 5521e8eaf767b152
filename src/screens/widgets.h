#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"
#include "frame/namespaces.h"

namespace Kiro {
class MeshRenderer;
class RawImage;
class Texture;
class UiImage;
}  // namespace Kiro

namespace PLIX::AB::UI {

/// A flip-book, on the mesh renderer of its object or else on its raw image. It opens at a random page.
class BrickLoaderFramePlayer final : public Component {
public:
    std::vector<std::shared_ptr<Texture>> loaderFrames;  ///< At least two.
    int targetFps = 12;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override { _animation.Stop(); }
    Routine AnimationRoutine(int index);

    Ref<MeshRenderer> _rend;
    Ref<RawImage> _image;
    RoutineHandle _animation;
};

/// Turns about its z axis, at a speed that swells and ebbs.
class LoadingSpinner final : public Component {
public:
    float degreesPerSec = 540;

private:
    void OnFrame() override;
};

/// Gives an image the whole of a texture, at a density that follows the screen.
class MainBackgroundSprite final : public Component {
public:
    int referencePPU = 100;
    std::shared_ptr<Texture> mainTexture;
    Ref<UiImage> image;

private:
    void OnStart() override;
};

/// Follows another transform, without being its child, at the offset that it had in its first frame.
class SetPositionToTransform final : public Component {
public:
    Ref<Transform> parent;
    Vector3 localPos;

private:
    void OnStart() override { localPos = parent->InverseTransformPoint(GetTransform().Position()); }
    void OnLateFrame() override {
        if (parent) GetTransform().SetPosition(parent->TransformPoint(localPos));
    }
};

/// Fills the image on its object as the start-up goes on.
class StartupProgressBar final : public Component {
    void OnWake() override;
    void OnLateFrame() override;

    Ref<UiImage> _image;
};

/// Pulses the image on its object towards red, and leaves it white.
class FlashRedOutfitActiveToggle final : public Component {
    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<UiImage> _toggleImage;
};

}  // namespace PLIX::AB::UI
