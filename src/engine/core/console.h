#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/event.h"

namespace Kiro {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// Where the engine's own output goes. The first one writes to the standard error stream.
class LogHandler {
public:
    virtual ~LogHandler() = default;
    virtual void LogFormat(LogType type, const std::string& context, const std::string& text) = 0;
    virtual void LogException(const std::exception& exception, const std::string& context) = 0;
};

/// The engine's own log.
namespace Console {

/// Raised for every message, with its text, the place it came from and its type.
Event<const std::string&, const std::string&, LogType>& MessageLogged();

LogHandler& Handler();
/// The handler must live until it is replaced.
void SetHandler(LogHandler& handler);

void Write(LogType type, const std::string& text);

/// Logs and counts the exception that is being handled. Call it from a catch block. Running out of memory is more
/// than the end of one call: it abandons the run.
void ReportException(const std::string& context);
int ExceptionCount();

/// The run cannot go on: memory ran out, or a file that ships with the program cannot be read. Any thread. Only the
/// first reason is kept; from then on nothing more is drawn, and the engine ends at the end of the frame, so that its
/// host hears why.
void Abandon(const std::string& reason);
/// The first reason given to Abandon since the engine started. Any thread.
std::optional<std::string> Abandoned();
/// For the engine's start only.
void ForgetAbandoned();

}  // namespace Console

/// Runs application code on the engine's behalf: an exception is reported and ends this call only.
template <class Function>
void Shielded(const char* context, Function&& function) {
    try {
        std::forward<Function>(function)();
    } catch (...) {
        Console::ReportException(context);
    }
}

}  // namespace Kiro
