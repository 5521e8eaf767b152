#pragma once

#include "content/tool/library/library.h"

namespace Content {

/// A surface as it is to be drawn: plastic of a colour, with or without paint, or a print alone.
struct Prop {
    Surface surface;
    const Colour* colour = nullptr;
    std::string markup;  ///< SVG of the paint or the print.
};

/// Things in place for a picture.
struct Scenery {
    std::vector<Prop> props;

    /// The item by itself, as it was modelled.
    static Scenery Of(const Item& item, const Library& library);
    static Scenery Of(const Showpiece& model, const Library& library);
    /// The dressed figure in a pose. `face`, if any, is drawn in place of the neutral one. Capes hang as modelled.
    static Scenery Of(const Outfit& outfit, const RigPose& pose, const Library& library, const std::string& face = {});

    Bounds Extent() const;
    std::size_t TriangleCount() const;
};

}  // namespace Content
