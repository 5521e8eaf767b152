#include "ar/photo_actions.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/graphics/graphics.h"
#include "frame/ui/screen.h"
#include "rendering/rendering_manager.h"

namespace PLIX::AB::AR {

Rect ActionTakePhoto::GetImageRect(float canvasScalerFactor, bool isLandscape) const {
    const Vector2 screen = Screen().Size();
    const float side = scaleFactor / canvasScalerFactor * (isLandscape ? screen.y : screen.x);
    return {(screen.x - side) / 2, (screen.y - side) / 2, side, side};
}

Routine ActionTakePhoto::TakeThePhotoDynamic(Ref<RectTransform> frame, std::function<void(bool)> toggle,
                                             std::function<void(std::shared_ptr<Texture>, std::string)> onTakenPhoto) {
    toggle(true);
    // Only the frame's size counts: its panel may have begun to slide away.
    const int side = int(Utils::GetScreenRect(*frame).height);
    co_await EndOfFrame();
    // The photo is a snapshot of the figure on the table, drawn for it alone.
    ++RenderingManager::snapshotsRendered;
    const Image screen = Graphics::CaptureScreen();
    const PixelRect square{(screen.Width() - side) / 2, (screen.Height() - side) / 2, side, side};
    auto photo = std::make_shared<Texture>(screen.Cropped(square), TextureFormat::Rgb24, false);
    // Packed in the frame that has stopped for the photo anyway, so that confirming it later does not stall one.
    std::string file = Encode(photo);
    co_await NextFrame();
    onTakenPhoto(std::move(photo), std::move(file));
    toggle(false);
}

std::string ActionTakePhoto::Encode(const std::shared_ptr<Texture>& photo) {
    if (!photo) return {};
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const Bytes png = photo->GetImage().EncodePng();
    std::string text;
    text.reserve((png.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < png.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, png.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < count; ++i) group |= std::uint32_t(std::uint8_t(png[at + i])) << (16 - 8 * i);
        for (std::size_t i = 0; i < 4; ++i) text += i <= count ? alphabet[group >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

Vector2 ActionInViewCheck::GetViewportLimits(Vector2 size, float canvasScale) const {
    return (Screen().Size() - size * shrinkFrameFactor * canvasScale) * 0.5f / Screen().Size();
}

bool ActionInViewCheck::CheckIfVerticesInView(std::span<const Vector3> vertices, const Matrix4& localToWorld,
                                              const Camera& camera, Vector2 size, float canvasScale) const {
    // In clip space the frame reaches `reach` times w to either side, and w is negative behind the camera.
    const Vector2 reach = 1.0f - 2.0f * GetViewportLimits(size, canvasScale);
    const Matrix4 toClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix() * localToWorld;
    return std::ranges::any_of(vertices, [&](const Vector3& vertex) {
        const Vector4 clip = toClip * Vector4(vertex, 1);
        return std::abs(clip.x) < reach.x * clip.w && std::abs(clip.y) < reach.y * clip.w;
    });
}

}  // namespace PLIX::AB::AR
