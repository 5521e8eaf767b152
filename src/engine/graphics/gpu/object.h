#pragma once

#include <cstdint>

namespace Kiro::Gpu {

enum class Kind : std::uint8_t { Buffer, Texture, Framebuffer, Program, VertexArray };

/// The sole owner of one GL name. Dropping it only queues the name for deletion, so it may outlive the engine or the
/// context that made it.
class Object {
public:
    Object() = default;
    /// Starts the context when this is its first use.
    explicit Object(Kind kind);
    Object(Object&& other) noexcept;
    Object& operator=(Object&& other) noexcept;
    ~Object();

    /// False when empty, or made by a context that has gone.
    explicit operator bool() const;
    unsigned Name() const { return _name; }

private:
    unsigned _name = 0;
    std::uint32_t _context = 0;
    Kind _kind = Kind::Buffer;
};

/// The GPU's copy of something that lives on the CPU. Copying its owner copies nothing: the copy uploads its own.
struct Mirror {
    Object object;
    bool stale = true;

    Mirror() = default;
    Mirror(const Mirror&) {}
    Mirror& operator=(const Mirror&) {
        stale = true;
        return *this;
    }
};

/// The one class that may look inside meshes, textures and shaders: see device.h.
class Device;

}  // namespace Kiro::Gpu
