#pragma once

#include "engine/graphics/renderer.h"
#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// The flat outline of a sticker, as it lies on its sheet in the xz plane.
class StickerDieCut : public Component {
public:
    Vector2 size;
    Rect uvRect;
    Ref<MeshFilter> meshFilter;
    Ref<MeshRenderer> meshRenderer;

    /// Measures the mesh on its object.
    void Init();
};

/// The vertices of its object's mesh as they stood at one moment, in the object's space.
class MeshVertices : public Component {
public:
    std::vector<Vector3> vertices;

    void Init();
};

}  // namespace PLIX::ZoruvARO
