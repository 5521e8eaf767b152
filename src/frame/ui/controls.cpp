/*
 * Sizes raw images within their parents, gives them materials of their own and switches canvas
 * groups. Sizing works in the image's own axes, so the parent's room is turned before the
 * texture's shape is fitted into it.
 */
#include "frame/ui/controls.h"

#include <cmath>

#include "frame/logger.h"

namespace PLIX {

void Utils::ToggleCanvasGroup(Ref<CanvasGroup> group, bool on) {
    if (!group) return PLIXLogger::LogDebug(ZoruvAROLogCategories::Utils, "No Canvas Given to toggle...");
    group->alpha = on ? 1 : 0;
    group->interactable = group->blocksPointer = on;
}

Vector2 RawImageExtensions::SizeToParent(RawImage& image, float padding, bool alignTop) {
    RectTransform& rect = image.GetRectTransform();
    Vector2 size;
    if (image.texture) {
        const auto parent = TransformExtensions::GetRectTransform(rect.Parent());
        if (!parent) return rect.SizeDelta();
        Vector2 room = parent->Size() * (1 - padding);
        // At 90 or 270 degrees the image's width runs along the parent's height.
        if (std::lround(rect.EulerAngles().z) % 180 == 90) std::swap(room.x, room.y);
        const float aspect = float(image.texture->Width()) / float(image.texture->Height());
        // The tighter side decides: a 2:1 texture in 300 by 200 would need a width of 400, so it
        // becomes 300 by 150.
        size = aspect * room.y > room.x ? Vector2(room.x, room.x / aspect) : Vector2(aspect * room.y, room.y);
    }
    rect.SetSize(size);
    if (alignTop && std::abs(rect.OffsetMax().y) > 0.01f) {
        // With equal gaps above and below, the height stays: 25 and 25 become 50 below and 0
        // above.
        RectTransformExtensions::SetBottom(rect, 2 * rect.OffsetMin().y);
        RectTransformExtensions::SetTop(rect, 0);
    }
    return rect.SizeDelta();
}

void RawImageExtensions::UpdateOutlinePixelSizeInShader(RawImage& image) {
    auto material = image.MaterialForRendering();
    // The name marks a copy, so later calls update it instead of copying again.
    if (material->name.find("Clone") == std::string::npos) {
        material = std::make_shared<Material>(*material);
        material->name += "(Clone)";
    }
    material->SetVector("_Size", {image.GetRectTransform().Size(), 0, 0});
    image.material = std::move(material);
}

}  // namespace PLIX
