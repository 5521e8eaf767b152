/*
 * Creates GL names and defers their deletion. A dying Object only adds its name to the device's
 * queue, which DeleteDropped empties later, when it must have the context current.
 */
#include "engine/graphics/gpu/object.h"

#include <GLES3/gl3.h>

#include <utility>

#include "engine/graphics/gpu/device.h"

namespace Kiro::Gpu {

Object::Object(Kind kind) : _kind(kind) {
    Device& device = Device::Instance();
    // Must come before the number is read, since starting may make the context.
    device.Start();
    _context = device._contextNumber;
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &_name); break;
        case Kind::Texture: glGenTextures(1, &_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
        case Kind::Program: _name = glCreateProgram(); break;
    }
}

Object::Object(Object&& other) noexcept
    : _name(std::exchange(other._name, 0)), _context(other._context), _kind(other._kind) {}

Object& Object::operator=(Object&& other) noexcept {
    // The old name ends up in taken, whose destructor queues it. Moving an object onto itself
    // swaps its own name back.
    Object taken(std::move(other));
    std::swap(_name, taken._name);
    std::swap(_context, taken._context);
    std::swap(_kind, taken._kind);
    return *this;
}

Object::~Object() {
    if (*this) Device::Instance()._dropped.push_back({_kind, _name});
}

// Names are reused between contexts: a 3 made in context 1 may be something else in context 2, so
// it is neither used nor queued there.
Object::operator bool() const { return _name != 0 && _context == Device::Instance()._contextNumber; }

void Device::DeleteDropped() {
    for (const auto& [kind, name] : std::exchange(_dropped, {})) {
        switch (kind) {
            case Kind::Buffer: glDeleteBuffers(1, &name); break;
            case Kind::Texture: glDeleteTextures(1, &name); break;
            case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
            case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
            case Kind::Program: glDeleteProgram(name); break;
        }
    }
}

}  // namespace Kiro::Gpu
