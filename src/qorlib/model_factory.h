#pragma once

#include <memory>
#include <string_view>

#include "qorlib/errors.h"
#include "qorlib/model.h"

namespace PLIX::QORLib::ModelFactory {

/// Reads the bytes of a BLDX document (docs/bldx.md) into a model with every reference resolved.
/// Logs and throws VersionException or FormatException, and nothing else.
std::shared_ptr<Model> Create(std::string_view document);
/// The same, but quiet, for threads other than the one that logs: null where Create would throw.
std::shared_ptr<Model> TryCreate(std::string_view document) noexcept;

}  // namespace PLIX::QORLib::ModelFactory
