#pragma once

#include <functional>
#include <string>
#include <vector>

/// Where the library reports its failures. It says nothing until the application adds a handler.
namespace PLIX::QORLib::Log {

enum class Severity { Info, Debug, Warning, Fatal };

using LoggingDelegate = std::function<void(Severity, const std::string&)>;

/// Called in the order in which they were added. Change the list at start-up only.
inline constinit std::vector<LoggingDelegate> Delegate;

inline void LogMessage(Severity severity, const std::string& message) {
    for (const LoggingDelegate& handler : Delegate) handler(severity, message);
}

inline void Fatal(const std::string& message) { LogMessage(Severity::Fatal, message); }

}  // namespace PLIX::QORLib::Log
