#pragma once

#include <memory>
#include <string>

#include "frame/namespaces.h"

namespace Kiro {
class Bundle;
}

// Both throw FileNotFoundError for a missing bundle and ContentError for a damaged one.
namespace PLIX::Utils {

/// From below "OfflineFiles" in the application's data folder.
std::shared_ptr<Bundle> CreateFileSystemBundle(const std::string& relativePath);
std::shared_ptr<Bundle> CreateResourceBundle(const std::string& path);

}  // namespace PLIX::Utils
