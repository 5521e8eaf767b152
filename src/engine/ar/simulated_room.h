#pragma once

#include <optional>
#include <span>

#include "engine/ar/ar_device.h"
#include "engine/graphics/image.h"

namespace Kiro {
class Material;
class Mesh;
class RenderTarget;
}  // namespace Kiro

/// The playroom that the desktop's AR device stands in, in session space.
namespace Kiro::SimulatedRoom {

struct Surface {
    ArPlane plane;
    /// Points on it that a tracker would pick out, and that nothing hides from the device.
    std::vector<Vector3> landmarks;
};

/// The table's top and the floor.
std::span<const Surface> Surfaces();
ArLightEstimate Daylight();

/// The room as a camera sees it. Drawn again only when the view has changed.
class Picture {
public:
    Picture();

    /// `frame.cameraPose` must stay at the origin. While `turning`, a quicker and rougher picture will do.
    std::shared_ptr<TextureSource> Take(const ArFrame& frame, Vector2Int size, bool turning);

private:
    struct View {
        Quaternion rotation;
        float fieldOfView = 0;
        Vector2Int size;

        bool operator==(const View&) const = default;
    };

    /// Clears the target, and draws the view into `viewport` of it, which may reach past its edges; by default the
    /// view fills the target.
    void Draw(const std::shared_ptr<RenderTarget>& target, std::optional<PixelRect> viewport = {}) const;
    /// Draws the next bands of the smooth picture over the quick one.
    void Smooth(int bands);

    static constexpr int SmoothingBands = 4;
    /// The smooth picture is drawn a band at a time at twice the view's width and height, and each band is shrunk
    /// into the target at once, so that no more than one band's worth of large pixels is ever held.
    struct Smoothing {
        std::shared_ptr<RenderTarget> band;  ///< The band being drawn, with its depth, at twice the size.
        int bands = 0;                       ///< The bands drawn so far, from the bottom.
    };

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _paint;
    std::shared_ptr<Material> _shade;
    std::shared_ptr<RenderTarget> _target;
    View _view;
    bool _drawn = false;  ///< The target holds a picture of the view, quick or smooth.
    bool _smooth = false;
    std::optional<Smoothing> _smoothing;
};

}  // namespace Kiro::SimulatedRoom
