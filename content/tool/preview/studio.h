#pragma once

#include <memory>

#include "content/tool/preview/scenery.h"

namespace Content {

/// Where a picture is taken from.
struct View {
    Vector2Int size;
    float yaw = 0;    ///< Degrees round to the figure's left; 0 is the front.
    float pitch = 0;  ///< Degrees up.
    Vector3 centre;
    float height = 1;  ///< What the picture spans at the centre.
    float fieldOfView = 14;

    Quaternion Rotation() const { return FromEuler({-pitch, yaw, 0}); }
    /// The same direction, as close as the scenery allows. `fill` is the share of the picture that it may take.
    View Around(const Scenery& scenery, float fill) const;
};

/// Takes pictures with the engine's renderer and the app's own materials. It runs an engine, so there is one at a time.
class Studio {
public:
    explicit Studio(const Library& library);
    ~Studio();

    /// On a clear background.
    Image Shoot(const Scenery& scenery, const View& view);

    /// The picture on an item's tile.
    Image Thumbnail(const Item& item);
    /// The picture that stands in for a figure in the wardrobe.
    Image Portrait(const Outfit& outfit);

private:
    class Stage;

    const Library& _library;
    std::unique_ptr<Stage> _stage;
};

}  // namespace Content
