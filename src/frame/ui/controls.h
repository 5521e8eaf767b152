#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/controls/toggle.h"
#include "frame/namespaces.h"

namespace PLIX {

namespace Utils {
/// Shows the group and lets it take input, or neither.
void ToggleCanvasGroup(Ref<CanvasGroup> group, bool on);
}  // namespace Utils

namespace ImageExtensions {
inline void UpdateAlpha(Graphic& image, float alpha) { image.color.a = alpha; }
}  // namespace ImageExtensions

namespace RectTransformExtensions {
/// Distances inwards from the anchors.
inline void SetBottom(RectTransform& rect, float bottom) { rect.SetOffsetMin({rect.OffsetMin().x, bottom}); }
inline void SetTop(RectTransform& rect, float top) { rect.SetOffsetMax({rect.OffsetMax().x, -top}); }
}  // namespace RectTransformExtensions

namespace RawImageExtensions {
/// Makes the image as large as fits its parent, less a share of `padding`, in its texture's shape. Gives the size
/// delta.
Vector2 SizeToParent(RawImage& image, float padding = 0, bool alignTop = false);
/// Gives the image a material of its own, whose "_Size" is the image's size.
void UpdateOutlinePixelSizeInShader(RawImage& image);
}  // namespace RawImageExtensions

namespace UISetExtensions {
inline void Set(Toggle& toggle, bool value, bool sendCallback = false) {
    toggle.SetIsOn(value, sendCallback ? Notify::Yes : Notify::No);
}
}  // namespace UISetExtensions

/// Both are empty for a plain transform, and for a missing one.
namespace TransformExtensions {
inline Ref<RectTransform> GetRectTransform(Ref<Transform> transform) { return transform.As<RectTransform>(); }
}  // namespace TransformExtensions

namespace SceneObjectExtensions {
inline Ref<RectTransform> GetRectTransform(Ref<SceneObject> object) {
    return object ? RectTransform::From(object->GetTransform()) : nullptr;
}
}  // namespace SceneObjectExtensions

}  // namespace PLIX
