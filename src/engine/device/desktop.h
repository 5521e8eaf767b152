#pragma once

#include <filesystem>
#include <set>

#include "engine/device/platform.h"

namespace Kiro {

/// Hands every call to a function, if it has one.
class CallbackBridge final : public HostBridge {
public:
    using Receiver = std::function<void(const std::string& method, const std::vector<std::string>& arguments)>;

    explicit CallbackBridge(Receiver receiver = {}) : _receiver(std::move(receiver)) {}

    void Call(const std::string&, const std::string& method, const std::vector<std::string>& arguments) override {
        if (_receiver) _receiver(method, arguments);
    }

private:
    Receiver _receiver;
};

/// A desktop has no status bar, so this only keeps what it is told.
class DesktopSystemWindow final : public SystemWindow {
public:
    int apiLevel = 33;
    std::optional<Rect> safeArea;  ///< The whole screen without one.
    bool isFullScreen = false;
    int clearedFlags = 0;
    std::optional<Color32> statusBarColor;
    std::optional<int> systemUiVisibility;

    int ApiLevel() const override { return apiLevel; }
    Rect SafeArea() const override;
    void SetFullScreen(bool fullScreen) override { isFullScreen = fullScreen; }
    void RunOnUiThread(std::function<void()> action) override;
    void ClearFlags(int flags) override { clearedFlags |= flags; }
    void SetStatusBarColor(Color32 color) override { statusBarColor = color; }
    void SetSystemUiVisibility(int visibility) override { systemUiVisibility = visibility; }
};

/// A desktop has no motor either.
class DesktopHaptics final : public Haptics {
public:
    int pulsesAskedFor = 0;

    bool Pulse() override {
        ++pulsesAskedFor;
        return false;
    }
};

/// Answers every request the same way, in the next frame.
class DesktopPermissions final : public Permissions {
public:
    bool grantsRequests;
    int settingsOpened = 0;

    explicit DesktopPermissions(bool grants = true) : grantsRequests(grants) {}

    bool IsGranted(const std::string& permission) const override { return _granted.contains(permission); }
    void Request(const std::string& permission, Answer answer) override;
    void OpenAppSettings() override { ++settingsOpened; }

private:
    std::set<std::string> _granted;
};

/// One AES-256-GCM file for each secret, under a random key that is made on first use. The key lies in the same
/// folder, so it is the files' permissions that keep other users out.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    void Save(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Load(const std::string& key) const override;
    void Delete(const std::string& key) override;

private:
    std::filesystem::path _folder;
};

PlatformServices MakeDesktopServices(const std::filesystem::path& persistentData);

}  // namespace Kiro
