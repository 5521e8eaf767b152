/*
 * Static log calls pass through one facade, built on first use: LogGeneric picks a logger from its
 * cache, fills in the arguments, writes the text and, when asked, shows it in a popup. QORLib
 * messages and the console's asserts and exceptions join the same path. Levels live in the shared
 * logging rules, and building a facade sets them to Debug again.
 */
#include "frame/logger.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "frame/enums.h"
#include "qorlib/log.h"

namespace PLIX {

namespace {

// Left alive at exit, so that the destructors of process-wide stores can still log.
PLIXLogger* instance = nullptr;

// The message goes in as a format without arguments, so braces in it are written as they stand.
void QORLogCallback(QORLib::Log::Severity severity, const std::string& message) {
    constexpr std::string_view category = "PLIXLogger";
    switch (severity) {
        case QORLib::Log::Severity::Info: return PLIXLogger::LogInfo(category, message);
        case QORLib::Log::Severity::Debug: return PLIXLogger::LogDebug(category, message);
        case QORLib::Log::Severity::Warning: return PLIXLogger::LogWarning(category, message);
        case QORLib::Log::Severity::Fatal: return PLIXLogger::LogFatal<Error>(category, message);
    }
}

}  // namespace

PLIXLogger& PLIXLogger::Instance() {
    try {
        if (!instance) instance = new PLIXLogger;
    } catch (...) {
        std::throw_with_nested(Error("Failed to create Singleton instance."));
    }
    return *instance;
}

// The pointer is cleared before the delete, so a log call made during destruction would build a
// new facade and not reach the dying one.
void PLIXLogger::ReleaseInstance() { delete std::exchange(instance, nullptr); }

PLIXLogger::PLIXLogger() : _defaultLogger(Logging::GetLogger("PLIX.PLIXLogger")) {
    Console::MessageLogged().Add(this, &PLIXLogger::HandleException);
    // `instance` is still null here, so a call to Instance() would build facades without end;
    // SetLoggingLevel makes none itself.
    SetLoggingLevel(LogLevel::Debug);
    // The bridge reaches whichever facade is current, so one serves them all.
    static bool bridged = false;
    if (!std::exchange(bridged, true)) QORLib::Log::Delegate.emplace_back(QORLogCallback);
}

PLIXLogger::~PLIXLogger() { Console::MessageLogged().RemoveAll(this); }

std::string PLIXLogger::Format(std::string_view format, fmt::format_args args) {
    if (!args.get(0)) return std::string(format);
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error&) {
        // Too few arguments, such as one for "{0} of {1}", give the raw format instead of an
        // exception in the caller.
        return std::string(format);
    }
}

void PLIXLogger::LogGeneric(std::string_view loggerName, bool popup, LogLevel level, std::string_view format,
                            fmt::format_args args) {
    const Logger* logger = &_defaultLogger;
    if (!loggerName.empty()) {
        auto known = _loggers.find(loggerName);
        if (known == _loggers.end()) {
            known = _loggers.emplace(loggerName, &Logging::GetLogger(std::string(loggerName))).first;
        }
        logger = known->second;
    }
    const bool show = popup && ShowDebugPopupAction;
    // A popup goes ahead even when the logger rejects the level; otherwise a rejected message
    // leaves before any formatting is done.
    if (!show && !logger->Accepts(level)) return;

    const std::string text = Format(format, args);
    logger->Write(level, text);
    if (show) ShowDebugPopupAction(text);
}

void PLIXLogger::HandleException(const std::string& condition, const std::string& stackTrace, LogType type) {
    if (type != LogType::Assert && type != LogType::Exception) return;
    Log("PLIXExceptions", false, type == LogType::Assert ? LogLevel::Assert : LogLevel::Error,
        condition + "\r\n" + stackTrace);
}

void PLIXLogger::SetLogLevel(std::string_view name) { SetLogLevel(Utils::TryParseEnum<LogCategory>(name)); }

void PLIXLogger::SetLogLevel(LogCategory category) {
    // Indexed by category: Warning is 4 and picks Warn. A number past the table leaves the level
    // as it was.
    constexpr LogLevel levels[] = {LogLevel::Trace, LogLevel::Assert, LogLevel::Fatal, LogLevel::Error,
                                   LogLevel::Warn,  LogLevel::Debug,  LogLevel::Info};
    // Instance() has to come first: building the facade sets Debug, which would otherwise replace
    // the level chosen below.
    Instance()._logCategory = category;
    if (std::size_t(category) < std::size(levels)) SetLoggingLevel(levels[std::size_t(category)]);
}

void PLIXLogger::SetLoggingLevel(LogLevel level) {
    for (LoggingRule& rule : Logging::Rules()) rule.minimumLevel = level;
    Logging::ReconfigureLoggers();
}

void PLIXLogger::DebugUICallback(LogLevel level, const std::string& message) {
    // HandleException ignores LogType::Log, so this line does not come back into the log.
    Console::Write(LogType::Log, fmt::format("l: {} m: {}", NameOf(level), message));
}

}  // namespace PLIX
