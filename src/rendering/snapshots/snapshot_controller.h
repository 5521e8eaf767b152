#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/graphic.h"
#include "rendering/snapshots/snapshot_config.h"

namespace PLIX::ZoruvARO {

/// Takes configured snapshots, and can keep them as PNG files.
class SnapshotController : public Component {
public:
    /// Made on first use. Its reference camera defaults to the camera on this object.
    std::shared_ptr<SnapshotConfig> Config;

    virtual void TakeScreenshot();
    /// Also saves it, unless the name is blank.
    void TakeScreenshot(std::string_view fileName);
    void SetReferenceCameraPositionandRotation(const Transform& transform);

    /// Reads the configuration's rectangle of the last snapshot back, and releases the target.
    std::shared_ptr<Texture> GetLastTextureResult(TextureFormat format, bool mipChain) const;
    /// Into the folder "Screenshoter" of the application's data. Throws ArgumentError for a name that leads out of it.
    static void SaveTextureAsPNG(const Texture& textureData, std::string_view fileName);

private:
    SnapshotConfig& PreparedConfig();
};

/// Shows a snapshot of the model, taken from this object, for checking the snapshot path by eye.
class SnapshotTester : public Component {
public:
    Vector2Int rtSize{512, 512};
    Vector4 viewport{0, 0, 1, 1};  ///< Left, bottom, right, top.
    Ref<RawImage> rawImage;
    RenderTargetPtr renderTexture;

    void TestSnapshot();
};

}  // namespace PLIX::ZoruvARO
