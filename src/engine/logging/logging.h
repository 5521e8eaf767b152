#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace Kiro {

/// Smaller is more severe.
enum class LogLevel { Assert = 1, Fatal = 2, Error = 4, Warn = 8, Info = 16, Debug = 32, Trace = 64 };

std::string_view NameOf(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string logger;
    std::string text;
};

/// Sends the loggers whose name matches `pattern` (a name, or a prefix followed by "*") to the targets it names.
struct LoggingRule {
    std::string pattern;
    LogLevel minimumLevel = LogLevel::Info;
    std::vector<std::string> targets;
};

/// An on-screen console that the "console" targets of a configuration write to.
class IConsoleController {
public:
    virtual ~IConsoleController() = default;
    virtual void AddMessage(LogLevel level, const std::string& message, const std::string& loggerName, double time) = 0;
    virtual void SetConsoleActive(bool active) = 0;
    virtual void SetFontSize(int size) = 0;
    virtual void SetIconEnable(bool enable) = 0;
    virtual void SetLogLevelFilter(LogLevel level) = 0;
};

/// A named source of log lines. It lives as long as the process.
class Logger {
public:
    struct Route;

    explicit Logger(std::string name);
    ~Logger();

    /// Whether any rule lets this level through; ask before formatting.
    bool Accepts(LogLevel level) const { return int(level) <= _mostVerbose; }
    void Write(LogLevel level, const std::string& text) const;

    /// Takes the current rules.
    void Reconfigure();

private:
    std::string _name;
    std::vector<Route> _routes;
    int _mostVerbose = 0;
};

/// The logging back-end. Its rules and targets come from an XML file among the resources. Main thread only.
namespace Logging {

enum class Configuration { DefaultRelease, Release, Development };

/// Reads that configuration, and keeps to it on Reload.
void Configure(Configuration configuration);
void Reload();

Logger& GetLogger(const std::string& name);

/// After changing a rule, call ReconfigureLoggers.
std::vector<LoggingRule>& Rules();
void ReconfigureLoggers();

void SetConsoleController(Ref<IConsoleController> controller);
/// Raised for each line that a rule lets through.
Event<const LogRecord&>& Written();

}  // namespace Logging

}  // namespace Kiro
