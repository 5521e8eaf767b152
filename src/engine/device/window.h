#pragma once

#include <string>

#include "engine/math/vector.h"

struct SDL_Window;

namespace Kiro {

/// A window of a fixed size that shows the engine's frames and feeds its input. Make it after the engine, and let it
/// go before.
class Window {
public:
    /// Whether there is a display to try. Cheap.
    static bool HasDisplay();

    /// Of the size of Screen(). Throws GraphicsUnavailable.
    explicit Window(const std::string& title);
    Window(const Window&) = delete;
    ~Window();

    /// Queues what the user has done since the last call. False when they have asked to close the window.
    bool PumpEvents();

private:
    void Close();
    /// From the window's own coordinates to pixels from the bottom left.
    Vector2 ToScreen(int x, int y) const;

    SDL_Window* _window = nullptr;
};

}  // namespace Kiro
