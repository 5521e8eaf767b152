#pragma once

#include <memory>

namespace Kiro {

class TextureSource;

/// A component that gives the camera on its object a picture to draw the scene over.
class Backdrop {
public:
    /// Stretched over the camera's rectangle. With null, the camera clears as it otherwise would.
    virtual std::shared_ptr<TextureSource> BackdropImage() = 0;

protected:
    ~Backdrop() = default;
};

}  // namespace Kiro
