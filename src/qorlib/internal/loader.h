#pragma once

#include "qorlib/internal/generic_parser.h"

namespace PLIX::QORLib::Internal {

struct BldxVersion {
    int Major = 0;
    int Minor = 0;
};

namespace Loader {

/// Reads the documents of one major version. It keeps nothing from one document to the next.
class ILoader {
public:
    virtual ~ILoader() = default;
    /// Uses up the document's bricks.
    virtual std::pair<std::shared_ptr<Model>, BldxVersion> CreateModel(pugi::xml_node root) const = 0;
};

/// Versions 5.4 to 5.14.
class Bldx5Loader final : public ILoader {
public:
    std::pair<std::shared_ptr<Model>, BldxVersion> CreateModel(pugi::xml_node root) const override;
};

/// Every version 6.
class Bldx6Loader final : public ILoader {
public:
    std::pair<std::shared_ptr<Model>, BldxVersion> CreateModel(pugi::xml_node root) const override;
};

namespace LoaderFactory {
/// Throws VersionException for a major version that has no loader.
std::unique_ptr<ILoader> Create(pugi::xml_node root);
}  // namespace LoaderFactory

}  // namespace Loader

}  // namespace PLIX::QORLib::Internal
