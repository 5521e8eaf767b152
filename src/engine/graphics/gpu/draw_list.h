#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/gpu/device.h"

namespace Kiro::Gpu {

/// What a camera sees, in the order in which to draw it. Good only until the scene changes.
class DrawList {
public:
    DrawList(const Camera& camera, PixelRect viewport, const Shader* replacement, std::string_view tag);

    void Submit(const TargetBuffers& buffers) const;

private:
    struct Item {
        DrawCall call;
        int queue;
        int sortingOrder;
        float distance;
        std::size_t arrival;
    };

    void Add(const Renderer& renderer, const Shader* replacement, std::string_view tag);

    Viewpoint _viewpoint;
    std::vector<Item> _items;
};

}  // namespace Kiro::Gpu
