#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// All that a host app needs to embed the builder. docs/embedding.md describes the conversation between the two.
namespace AvatarBuilder {

struct Settings {
    /// For caches, preferences and the log. It must be writable, and is made if it is missing.
    std::filesystem::path dataFolder;
    /// Holds `resources/`. Empty for `content/` beside the folder of the running program.
    std::filesystem::path contentFolder;

    /// Where the remote configuration of each backend is found. The start string picks one.
    std::string liveConfigurationLink, qaConfigurationLink, devConfigurationLink;
    /// Any address that answers while the device is online.
    std::string connectivityProbeUrl;

    /// In pixels. A screen that is wider than high gets the tablet layout.
    int width = 540, height = 960;
    /// With a title the builder opens a window and takes its input from there. Without, it draws off screen.
    std::string windowTitle;
    bool openAudioDevice = false;
    bool forceLowTier = false;
    /// Starts with the developers' menu in place of the builder's entry scene.
    bool developerLauncher = false;
    /// Makes every random choice the same from run to run.
    std::optional<std::uint64_t> seed;
};

/// What a host can tell the builder. Each comes with one string.
enum class Message {
    InitZavureZezorod,  ///< The start string, in answer to "OnKiroEngineReady".
    SetLogLevel,        ///< None, Assert, Fatal, Error, Warning, Debug or Info.
    FinishRESTRequest,  ///< "guid|status|body", exactly once for each "OnSendRESTRequest".
};

std::string_view NameOf(Message message);

/// Gets each of the builder's calls by its name, from within RunFrame. It may Send at once.
using Bridge = std::function<void(const std::string& method, const std::vector<std::string>& arguments)>;

enum class TouchPhase { Down, Move, Up, Cancel };

/// The running builder. A process has one in its life. Only Send may be called from another thread than the one that
/// made it.
class Builder {
public:
    /// Throws std::runtime_error, with one line that says why, when it cannot start.
    Builder(const Settings& settings, Bridge bridge);
    Builder(const Builder&) = delete;
    ~Builder();

    /// Moves on by this much time, and draws. False once the builder has called "OnABExit" or its window was closed.
    /// Throws std::runtime_error, with one line that says why, when it cannot go on: its graphics device or the
    /// process ran out of memory, or a file that ships with it cannot be read. What it had stored stays as it was.
    bool RunFrame(float seconds);

    /// Arrives at the start of the next frame.
    void Send(Message message, std::string argument);

    /// For a host that has the input itself. The position is in pixels from the top left.
    void Touch(TouchPhase phase, float x, float y, int finger = 0);
    void PressBackKey();

private:
    struct Running;
    std::unique_ptr<Running> _running;
};

}  // namespace AvatarBuilder
