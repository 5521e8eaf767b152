/*
 * Makes an OpenGL ES 3 context that has no window or other surface, for drawing into targets only.
 * The constructor opens a display, picks a configuration and makes the context current on the
 * calling thread; a step that fails throws GraphicsUnavailable.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include "engine/graphics/gpu/device.h"

namespace Kiro::Gpu {

namespace {

[[noreturn]] void Fail(const char* step) {
    throw GraphicsUnavailable(fmt::format("OpenGL ES 3 is not available: {} (EGL error {:#x})", step, eglGetError()));
}

EGLDisplay OpenDisplay() {
    // Where the surfaceless platform is missing this yields no display, eglInitialize refuses it,
    // and the default display gets its turn.
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(display, nullptr, nullptr)) return display;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (eglInitialize(display, nullptr, nullptr)) return display;
    Fail("no display");
}

class HeadlessContext final : public GraphicsContext {
public:
    HeadlessContext() : _display(OpenDisplay()) {
        // Left out, the surface type would default to windows and rule out configurations that
        // cannot show one.
        constexpr EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        constexpr EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        EGLConfig config{};
        EGLint count = 0;
        // Finding no match still counts as success in EGL, hence the look at count.
        if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(_display, wanted, &config, 1, &count) || count == 0) {
            Fail("no configuration");
        }
        _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, version);
        if (_context == EGL_NO_CONTEXT) Fail("no context");
        if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
            // The destructor does not run when the constructor throws, so the context is destroyed
            // by hand.
            eglDestroyContext(_display, _context);
            Fail("a context needs a surface here");
        }
    }

    // The display stays open: closing it unloads the driver, whose caches then show as leaks.
    ~HeadlessContext() override {
        if (eglGetCurrentContext() == _context) {
            eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(_display, _context);
    }

    Vector2Int SurfaceSize() const override { return {}; }
    void Present() override {}

private:
    EGLDisplay _display;
    EGLContext _context = EGL_NO_CONTEXT;
};

}  // namespace

std::unique_ptr<GraphicsContext> MakeHeadlessContext() { return std::make_unique<HeadlessContext>(); }

}  // namespace Kiro::Gpu
