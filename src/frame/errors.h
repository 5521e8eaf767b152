#pragma once

#include <stdexcept>

#include "frame/namespaces.h"

namespace PLIX {

/// The general error, and the base of the kinds below. Each can be given to PLIXLogger::LogError<T>.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ArgumentError : Error {
    using Error::Error;
};
struct EngineError : Error {
    using Error::Error;
};
struct FileNotFoundError : Error {
    using Error::Error;
};
struct FormatError : Error {
    using Error::Error;
};
struct InvalidOperationError : Error {
    using Error::Error;
};
struct MissingMemberError : Error {
    using Error::Error;
};
struct NotSupportedError : Error {
    using Error::Error;
};
struct PlatformNotSupportedError : NotSupportedError {
    using NotSupportedError::NotSupportedError;
};

}  // namespace PLIX
