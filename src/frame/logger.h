#pragma once

#include <fmt/core.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/logging/logging.h"
#include "frame/errors.h"
#include "frame/log_categories.h"

namespace Kiro {
enum class LogType;
}

namespace PLIX {

/// The one way to log. A message has a dotted category (empty for the default logger), a format with numbered
/// placeholders, and its arguments; without arguments the text is written as it stands. Main thread only.
class PLIXLogger : public Tracked {
public:
    /// The level names that the host uses.
    enum class LogCategory { None = 0, Assert = 1, Fatal = 2, Error = 3, Warning = 4, Debug = 5, Info = 6 };

    /// Shows a message that was logged with the popup flag to the user.
    std::function<void(const std::string&)> ShowDebugPopupAction;

    static PLIXLogger& Instance();
    /// The next access builds a new facade.
    static void ReleaseInstance();
    static void Reload() { Logging::Reload(); }

    template <class... Args>
    static void Log(std::string_view loggerName, bool forcePopup, LogLevel level, std::string_view format,
                    const Args&... args) {
        Instance().LogGeneric(loggerName, forcePopup, level, format, fmt::make_format_args(args...));
    }

    static void LogDebug(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, false, LogLevel::Debug, format, args...);
    }
    static void LogInfo(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, false, LogLevel::Info, format, args...);
    }
    static void LogWarning(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, false, LogLevel::Warn, format, args...);
    }
    static void LogError(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, false, LogLevel::Error, format, args...);
    }
    static void LogAssert(bool condition, std::string_view loggerName, std::string_view format, const auto&... args) {
        if (!condition) Log(loggerName, false, LogLevel::Assert, format, args...);
    }
    static void LogPopupAndWarningMessage(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, true, LogLevel::Warn, format, args...);
    }

    /// Logs with the popup flag, then throws a T.
    template <std::derived_from<std::exception> T>
    [[noreturn]] static void LogError(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, true, LogLevel::Error, format, args...);
        throw T("KIRO::ERROR::" + Format(format, fmt::make_format_args(args...)));
    }

    /// Logs with the popup flag. Nothing is thrown; T only tells the reader what kind of failure it is.
    template <std::derived_from<std::exception> T>
    static void LogFatal(std::string_view loggerName, std::string_view format, const auto&... args) {
        Log(loggerName, true, LogLevel::Fatal, format, args...);
    }

    /// Takes a LogCategory's name or number. Anything else counts as None, which lets everything through.
    static void SetLogLevel(std::string_view name);
    static void SetLogLevel(LogCategory category);
    static void SetLoggingLevel(LogLevel level);

    static void DebugUICallback(LogLevel level, const std::string& message);

    PLIXLogger();
    ~PLIXLogger() override;

private:
    static std::string Format(std::string_view format, fmt::format_args args);

    void LogGeneric(std::string_view loggerName, bool popup, LogLevel level, std::string_view format,
                    fmt::format_args args);
    void HandleException(const std::string& condition, const std::string& stackTrace, LogType type);

    Logger& _defaultLogger;
    std::map<std::string, Logger*, std::less<>> _loggers;
    LogCategory _logCategory = LogCategory::Info;
};

}  // namespace PLIX
