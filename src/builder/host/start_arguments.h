#pragma once

#include <string>
#include <string_view>

#include "assets/entities/asset_args.h"
#include "builder/user_account_type.h"
#include "frame/namespaces.h"

namespace PLIX::AB {

// Both share their numbers with WebBackend.
enum class ABInventoryBackend { DEV = 1, WEBQA = 2, LIVE = 3 };
enum class ZoruvAROBricksAndDecoBackend { LIVE = 3, CONTENT = 4 };

/// What the host starts the builder with.
struct ABArgs {
    LoadMethod ConfigLoadMethod = LoadMethod::NONE;
    LoadMethod ResourcesLoadMethod = LoadMethod::WEB;
    LoadMethod PrivateInventoryLoadMethod = LoadMethod::WEB;
    ABInventoryBackend InventoryBackend{};
    ZoruvAROBricksAndDecoBackend BricksBackend = ZoruvAROBricksAndDecoBackend::CONTENT;
    std::string ConfigPath = "ZavureZezorod";
    std::string Locale;
    std::string userID = "00000000-0000-0000-0000-000000000000";
    float StatusBarHeight = 0;
    float NavigationBarHeight = 0;
    UI::UserAccountType userAccountType = UI::UserAccountType::None;
    bool SoundEnabled = false;
    std::string Theme;
    std::string loadingImageAddress;

    /// Reads the start string, whose fields are listed in docs/embedding.md. Throws a FormatError that names the field
    /// that is missing, is no number, or is an inset that does not fit a screen `screenHeight` pixels high.
    static ABArgs Parse(std::string_view startString, float screenHeight);
};

}  // namespace PLIX::AB
