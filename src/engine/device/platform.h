#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"

// What the engine needs of the device it runs on. A port implements these and nothing else. Main thread only.

namespace Kiro {

class ArDevice;

/// The host app's class of static methods that take strings.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual void Call(const std::string& className, const std::string& method,
                      const std::vector<std::string>& arguments) = 0;
};

/// The window that the engine draws in, and the system's bars around it.
class SystemWindow {
public:
    virtual ~SystemWindow() = default;

    /// The system's API level, which decides what its status bar can do.
    virtual int ApiLevel() const = 0;
    /// The pixels that no notch or bar covers, from the bottom left.
    virtual Rect SafeArea() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;

    /// Runs `action` on the system's interface thread, after this call has returned. The three below belong there.
    virtual void RunOnUiThread(std::function<void()> action) = 0;
    virtual void ClearFlags(int flags) = 0;
    virtual void SetStatusBarColor(Color32 color) = 0;
    virtual void SetSystemUiVisibility(int visibility) = 0;
};

class Haptics {
public:
    virtual ~Haptics() = default;
    /// The short pulse of a virtual key. False when none was made.
    virtual bool Pulse() = 0;
};

class Permissions {
public:
    using Answer = std::function<void(const std::string& permission, bool granted)>;

    virtual ~Permissions() = default;
    virtual bool IsGranted(const std::string& permission) const = 0;
    /// The answer comes in a later frame.
    virtual void Request(const std::string& permission, Answer answer) = 0;
    /// Shows the system's settings page for this app.
    virtual void OpenAppSettings() = 0;
};

/// Secrets, encrypted at rest and out of other users' reach.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    /// Throws std::runtime_error when the secret cannot be kept.
    virtual void Save(const std::string& key, const std::string& secret) = 0;
    /// Nothing when there is none, or it has been tampered with.
    virtual std::optional<std::string> Load(const std::string& key) const = 0;
    virtual void Delete(const std::string& key) = 0;
};

/// A new engine starts with the desktop's forms, and a bridge that leads nowhere; the host replaces what it likes.
struct PlatformServices {
    std::shared_ptr<HostBridge> bridge;
    std::shared_ptr<SystemWindow> window;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<Permissions> permissions;
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<ArDevice> ar;  ///< Never null. Replace it only outside a session.
};

PlatformServices& Platform();

}  // namespace Kiro
