#pragma once

#include <optional>
#include <string>

#include "engine/device/platform.h"
#include "frame/namespaces.h"

/// Keeps one authentication token in the device's protected storage, never among the plain preferences.
namespace PLIX::AB::AdacHelper {

inline constexpr const char* AUTH_TOKEN_SETTING_KEY = "QORX_AUTH_TOKEN_CONTENT";

struct AuthTokenSetting {
    std::string token;
};

inline void SaveToken(const std::string& token) { Platform().credentials->Save(AUTH_TOKEN_SETTING_KEY, token); }

inline std::optional<AuthTokenSetting> LoadToken() {
    const std::optional<std::string> token = Platform().credentials->Load(AUTH_TOKEN_SETTING_KEY);
    return token ? std::optional(AuthTokenSetting{*token}) : std::nullopt;
}

inline void DeleteToken() { Platform().credentials->Delete(AUTH_TOKEN_SETTING_KEY); }

}  // namespace PLIX::AB::AdacHelper
