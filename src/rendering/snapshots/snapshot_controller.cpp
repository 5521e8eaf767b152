/*
 * Takes a snapshot into a render target, reads it back as a texture and writes that as a PNG. The
 * configuration holds the target between these steps, so GetLastTextureResult needs a
 * TakeScreenshot before it. The tester goes round the configuration and gives RenderingManager its
 * own camera and target.
 */
#include "rendering/snapshots/snapshot_controller.h"

#include "engine/graphics/graphics.h"
#include "frame/logger.h"
#include "frame/utils/text.h"
#include "rendering/cameras/snapshot_cameras.h"

namespace PLIX::ZoruvARO {

namespace {

void EnsureSize(RenderTargetPtr& target, Vector2Int size, int depthBits) {
    // A target of the right size is used again. Any other is released before a new one takes its
    // place.
    if (target && Vector2Int(target->Width(), target->Height()) == size) return;
    if (target) target->Release();
    target = std::make_shared<RenderTarget>(size.x, size.y, depthBits);
}

}  // namespace

SnapshotConfig& SnapshotController::PreparedConfig() {
    if (!Config) Config = std::make_shared<SnapshotConfig>();
    if (!Config->RefCamera) Config->RefCamera = Owner().GetComponent<Camera>();
    return *Config;
}

void SnapshotController::TakeScreenshot() {
    SnapshotConfig& config = PreparedConfig();
    // Both sides must be positive: 512 by 0 counts as no size and falls back to the default
    // resolution.
    const bool hasSize = config.TargetTextureSize.x > 0 && config.TargetTextureSize.y > 0;
    EnsureSize(config.TargetTexture, hasSize ? config.TargetTextureSize : SnapshotUtils::GetDefaultResolution(), 24);
    RenderingManager::RenderSnapshot(config);
}

void SnapshotController::TakeScreenshot(std::string_view fileName) {
    TakeScreenshot();
    // Trimming serves the blank check alone; the name is passed on as given.
    if (!Utils::Trim(fileName).empty()) SaveTextureAsPNG(*GetLastTextureResult(TextureFormat::Rgba32, false), fileName);
}

void SnapshotController::SetReferenceCameraPositionandRotation(const Transform& transform) {
    // This moves the reference camera itself, which may be the one on this object. Of the fit
    // modes, FollowReferenceCamera is the one that hands this pose to the rendering cameras.
    Transform& reference = PreparedConfig().RefCamera->GetTransform();
    reference.SetPosition(transform.Position());
    reference.SetRotation(transform.Rotation());
}

std::shared_ptr<Texture> SnapshotController::GetLastTextureResult(TextureFormat format, bool mipChain) const {
    if (!Config || !Config->TargetTexture) throw InvalidOperationError("No screenshot has been taken");
    const RenderTargetPtr& target = Config->TargetTexture;
    const Vector2 size(target->Width(), target->Height());
    // The rectangle is in fractions of the target. On 512 by 512, a corner of 0.25, 0 and a size
    // of 0.5, 1 give the pixel 128, 0 and an extent of 256 by 512.
    const Vector2Int corner(Config->TargetRect.Min() * size), extent(Config->TargetRect.Size() * size);
    Image image = Graphics::ReadPixels(target, PixelRect{corner.x, corner.y, extent.x, extent.y});
    target->Release();

    // Cameras leave their alpha multiplied in, and a texture holds plain colours.
    for (Color32& pixel : image.Pixels()) {
        const Color color = pixel.ToColor();
        // A red of 64 at alpha 128 is divided by 0.502 and comes out near 128. Alpha 0 would
        // divide by zero, and alpha 255 would change nothing.
        if (pixel.a > 0 && pixel.a < 255) pixel = Color32::From((color * (1 / color.a)).WithAlpha(color.a));
    }
    return std::make_shared<Texture>(std::move(image), format, mipChain);
}

void SnapshotController::SaveTextureAsPNG(const Texture& textureData, std::string_view fileName) {
    // Cuts the project's asset folder out of the path where it occurs, so the files land outside
    // the assets. Other paths stay as they are.
    const std::filesystem::path data = Utils::ReplaceAll(Paths().applicationData, "/KiroProject/Assets", "");
    const auto path = Files::Inside(data / "Screenshoter", fileName);
    if (!path) throw ArgumentError("A screenshot cannot be saved as " + std::string(fileName));
    const Bytes file = textureData.GetImage().EncodePng();
    Files::Replace(*path, file);
    PLIXLogger::LogInfo(ZoruvAROLogCategories::Generic, "Saved {0} with {1} MB", path->string(),
                        float(file.size()) / 1024 / 1024);
}

void SnapshotTester::TestSnapshot() {
    EnsureSize(renderTexture, rtSize, 0);
    if (rawImage) rawImage->texture = renderTexture;

    auto camera = Owner().GetComponent<ModelSnapshotRenderingCamera>();
    if (!camera) {
        camera = Owner().AddComponent<ModelSnapshotRenderingCamera>();
        // Kept disabled, as the camera is handed to RenderSnapshot explicitly. Later calls find it
        // and use it again.
        camera->SetEnabled(false);
    }
    RenderingManager::RenderSnapshot({camera, renderTexture,
                                      Rect::FromMinMax({viewport.x, viewport.y}, {viewport.z, viewport.w}),
                                      LayerTable::OPAQUE_LAYER.Bit(), LayerTable::TRANSPARENT_LAYER.Bit()});
}

}  // namespace PLIX::ZoruvARO
