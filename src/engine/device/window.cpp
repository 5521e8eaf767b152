/*
 * Opens an SDL window with a GLES context and turns its events into engine input. The constructor
 * sets SDL up, creates the window and hands the graphics layer a context that borrows it; Close
 * undoes this in reverse. PumpEvents drains SDL's queue, mapping positions through ToScreen, so
 * that the left mouse button acts as a touch. Its result tells the caller whether the window is
 * still wanted.
 */
#include "engine/device/window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/device.h"
#include "engine/graphics/context.h"
#include "engine/input/input.h"

namespace Kiro {

namespace {

constexpr std::pair<SDL_Keycode, Key> Keys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},      {SDLK_m, Key::M},       {SDLK_n, Key::N}};

[[noreturn]] void Fail() { throw GraphicsUnavailable(std::string("Cannot open a window: ") + SDL_GetError()); }

class WindowContext final : public GraphicsContext {
public:
    // If no context can be made, the throw leaves nothing to delete, as the destructor does not
    // run for a half-built object. The swap interval of 1 makes Present keep to the display's
    // refresh.
    explicit WindowContext(SDL_Window* window) : _window(window), _context(SDL_GL_CreateContext(window)) {
        if (!_context) Fail();
        SDL_GL_SetSwapInterval(1);
    }
    ~WindowContext() override { SDL_GL_DeleteContext(_context); }

    Vector2Int SurfaceSize() const override {
        Vector2Int size;
        SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
        return size;
    }
    void Present() override { SDL_GL_SwapWindow(_window); }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
};

// A variable that is set but empty counts as not set.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool Window::HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

Window::Window(const std::string& title) {
    // Hints come before the video system starts, which reads some of them then. This one keeps SDL
    // from turning an interrupt signal into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that gives the window focus also arrives as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The engine calls the GLES library directly, so the context has to be that library's too.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail();

    // Attributes apply to windows and contexts created later, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    try {
        Graphics::SetContext(nullptr);
        _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen().width,
                                   Screen().height, SDL_WINDOW_OPENGL);
        if (!_window) Fail();
        Graphics::SetContext(std::make_unique<WindowContext>(_window));
    } catch (...) {
        // A constructor that throws gets no destructor call, so it has to clean up here.
        Close();
        throw;
    }
    // Keys are commands here, and an input method must not swallow them.
    SDL_StopTextInput();
}

Window::~Window() { Close(); }

void Window::Close() {
    // The context goes first because it still refers to the window, and the video system goes last
    // because both depend on it.
    Graphics::SetContext(nullptr);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::ToScreen(int x, int y) const {
    Vector2Int size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    // SDL counts rows from the top and the engine from the bottom, so y is flipped; the half aims
    // at the pixel's centre. With a 400x300 window and an 800x600 screen, (0, 299) gives (1, 1).
    // The maximum avoids dividing by zero.
    return (Vector2(x, size.y - 1 - y) + 0.5f) * Screen().Size() / Vector2(glm::max(size, 1));
}

bool Window::PumpEvents() {
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            // The loop still drains the remaining events after a quit.
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                Input::Queue(TouchEvent{event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended,
                                        ToScreen(event.button.x, event.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Motion without a held button queues nothing. With both buttons held, one motion
                // queues both kinds of event.
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    Input::Queue(TouchEvent{TouchPhase::Moved, ToScreen(event.motion.x, event.motion.y)});
                }
                if (event.motion.state & SDL_BUTTON_RMASK) {
                    // Subtracting the origin removes the flip's offset and the half pixel, leaving
                    // a scaled distance. With the sizes above, a motion of (3, 2) gives (7, 595) -
                    // (1, 599) = (6, -4).
                    Input::Queue(SecondaryDragEvent{ToScreen(event.motion.xrel, event.motion.yrel) - ToScreen(0, 0)});
                }
                break;
            case SDL_MOUSEWHEEL:
                Input::Queue(WheelEvent{event.wheel.preciseY, ToScreen(event.wheel.mouseX, event.wheel.mouseY)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Two codes may share one engine key, as Escape does; a code that is not in the
                // table queues nothing.
                for (const auto& [code, key] : Keys) {
                    if (code == event.key.keysym.sym) Input::Queue(KeyEvent{key, event.key.state == SDL_PRESSED});
                }
                break;
            case SDL_WINDOWEVENT:
                // The release of a button that is held now may never be reported.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Queue(TouchEvent{TouchPhase::Canceled});
                break;
            default: break;
        }
    }
    return open;
}

}  // namespace Kiro
