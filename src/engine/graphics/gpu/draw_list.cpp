/*
 * Turns what one camera can see into a sorted list of draw calls and replays it on the device. The
 * constructor gathers active renderers in the camera's layers, lets them get ready, and has Add
 * make items per material and pass, culled by the pixel rectangle from Coverage. Sorting comes
 * last, so Submit only has to walk the list.
 */
#include "engine/graphics/gpu/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/scene/active_set.h"
#include "engine/scene/scene_object.h"

namespace Kiro::Gpu {

namespace {

/// Room for rounding, and for shaders that push their vertices out a little.
constexpr int CoverageMargin = 2;

/// The pixels that a box may touch; none when it is out of view.
PixelRect Coverage(const Bounds& bounds, const Matrix4& localToClip, const PixelRect& viewport) {
    unsigned outsideAll = ~0u;
    bool reachesBehind = false;
    // Starts inside out, so that the first projected corner replaces both.
    Vector2 min(1), max(-1);
    for (const Vector3& corner : bounds.Corners()) {
        const Vector4 clip = localToClip * Vector4(corner, 1);
        if (!std::isfinite(clip.x + clip.y + clip.z + clip.w)) return {};
        unsigned outside = 0;
        // Two bits per axis, tested before the divide so that they also hold for corners behind
        // the eye. A corner with x above w sets 16; a bit shared by all corners means that the box
        // lies wholly beyond one plane.
        for (int axis = 0; axis < 3; ++axis)
            outside = outside << 2 | (clip[axis] < -clip.w) << 1 | (clip[axis] > clip.w);
        outsideAll &= outside;
        if (clip.w <= 1e-6f) {
            reachesBehind = true;
            continue;
        }
        const Vector2 point = glm::clamp(Vector2(clip) / clip.w, -1.0f, 1.0f);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    if (outsideAll) return {};
    // A box that crosses the eye's plane has no bounded projection, so it counts as filling the
    // viewport.
    if (reachesBehind) return viewport;

    const Vector2 half = Vector2(viewport.width, viewport.height) * 0.5f;
    // The sums are never negative, so the cast rounds down. In a viewport 100 wide, x from -0.5 to
    // 0.5 gives 25 to 75, then 23 to 78, where high lies just past the last pixel.
    const Vector2Int low = Vector2Int((min + 1.0f) * half) - CoverageMargin;
    const Vector2Int high = Vector2Int((max + 1.0f) * half) + CoverageMargin + 1;
    return viewport.Intersection({viewport.x + low.x, viewport.y + low.y, high.x - low.x, high.y - low.y});
}

}  // namespace

DrawList::DrawList(const Camera& camera, PixelRect viewport, const Shader* replacement, std::string_view tag)
    : _viewpoint{viewport, camera.WorldToCameraMatrix(), camera.ProjectionMatrix()} {
    if (camera.cullingMask == 0) return;

    // Renderers may change the scene while they get ready, so nothing is pointed at until all of them have.
    std::vector<Ref<Renderer>> renderers;
    for (const Ref<Renderer>& renderer : ActiveSet<Renderer>::All()) {
        if (renderer && camera.cullingMask & Layers::MaskOf(renderer->Owner().layer)) renderers.push_back(renderer);
    }
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->OnWillRender(camera);
    }
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) Add(*renderer, replacement, tag);
    }

    // Solid things go nearest first, which spares shading what they hide; things that blend need the opposite.
    std::ranges::sort(_items, {}, [](const Item& item) {
        const bool blends = item.queue > RenderQueue::LastOpaque;
        // Blending items at distances 5 and 9 get the keys -5 and -9, so the farther one is drawn
        // first. The sorting order counts only among blending items, and arrival settles ties
        // because this sort is not stable.
        return std::tuple(blends, blends ? item.sortingOrder : 0, item.queue, blends ? -item.distance : item.distance,
                          item.arrival);
    });
}

void DrawList::Add(const Renderer& renderer, const Shader* replacement, std::string_view tag) {
    const Renderer::Geometry geometry = renderer.CurrentGeometry();
    if (!geometry.mesh || !geometry.mesh->IsDrawable()) return;
    const Bounds bounds = geometry.LocalBounds();
    const Matrix4 localToView = _viewpoint.worldToCamera * geometry.localToWorld;
    const PixelRect coverage = Coverage(bounds, _viewpoint.projection * localToView, _viewpoint.viewport);
    if (coverage.IsEmpty()) return;
    const float distance = -MultiplyPoint(localToView, bounds.center).z;

    for (int slot = 0; slot < std::ssize(renderer.sharedMaterials); ++slot) {
        const Material* material = renderer.sharedMaterials[slot].get();
        if (!material || !material->GetShader()) continue;
        const Shader& shader = replacement ? *replacement : *material->GetShader();
        for (int pass = 0; pass < std::ssize(shader.passes); ++pass) {
            const auto& replaces = shader.passes[pass].replaces;
            // With a tag, a pass is kept only if its list holds the material's value for that tag;
            // an empty tag keeps every pass.
            if (!tag.empty() && std::ranges::find(replaces, material->Tag(tag)) == replaces.end()) continue;
            // Materials beyond the last submesh draw that one again: three materials on two
            // submeshes draw 0, 1 and 1.
            const DrawCall call{.shader = &shader,
                                .pass = pass,
                                .material = material,
                                .geometry = geometry,
                                .subMesh = std::min(slot, geometry.mesh->SubMeshCount() - 1),
                                .coverage = coverage};
            _items.push_back({call, material->GetRenderQueue(), renderer.sortingOrder, distance, _items.size()});
        }
    }
}

void DrawList::Submit(const TargetBuffers& buffers) const {
    if (_items.empty()) return;
    Device& device = Device::Instance();
    device.Begin(buffers, _viewpoint);
    for (const Item& item : _items) device.Draw(item.call);
    device.End();
}

}  // namespace Kiro::Gpu
