/*
 * Reads a whole bundle into memory, from the offline folder or from the application's resources,
 * and opens it there. A missing one ends in an exception and not in null, so callers need a
 * handler.
 */
#include "assets/bundles/offline_bundles.h"

#include "engine/bundles/bundle.h"
#include "engine/io/resources.h"
#include "frame/logger.h"
#include "frame/utils/documents.h"

namespace PLIX::Utils {

std::shared_ptr<Bundle> CreateFileSystemBundle(const std::string& relativePath) {
    const std::filesystem::path path = OfflineFilePath(relativePath);
    const auto archive = Files::Read(path);
    if (!archive) {
        // This throws, so the archive is dereferenced below only when it was read.
        PLIXLogger::LogError<FileNotFoundError>(
            ZoruvAROLogCategories::Utils,
            "Missing asset bundle at path '{0}'. We can't have that happen in offline mode", path.string());
    }
    return Bundle::FromMemory(*archive);
}

std::shared_ptr<Bundle> CreateResourceBundle(const std::string& path) {
    const auto archive = Resources::LoadText(path);
    if (!archive) throw FileNotFoundError("There is no resource " + path);
    return Bundle::FromMemory(*archive);
}

}  // namespace PLIX::Utils
