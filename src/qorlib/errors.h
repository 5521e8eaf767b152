#pragma once

#include <stdexcept>
#include <string>

namespace PLIX::QORLib {

/// The document is of a version that no reader knows.
class VersionException : public std::runtime_error {
public:
    VersionException(int major, int minor)
        : std::runtime_error("Unsupported BLDX version " + std::to_string(major) + "." + std::to_string(minor)) {}
};

/// The document is malformed.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace PLIX::QORLib
