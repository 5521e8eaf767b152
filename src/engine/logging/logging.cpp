#include "engine/logging/logging.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/io/resources.h"

namespace Kiro {

struct Logger::Route {
    LogLevel minimumLevel;
    spdlog::sink_ptr sink;  ///< Null for the on-screen console.
};

namespace {

struct LevelInfo {
    LogLevel level;
    std::string_view name;
    spdlog::level::level_enum backEndLevel;
};

constexpr LevelInfo Levels[] = {
    {LogLevel::Assert, "Assert", spdlog::level::critical}, {LogLevel::Fatal, "Fatal", spdlog::level::critical},
    {LogLevel::Error, "Error", spdlog::level::err},        {LogLevel::Warn, "Warn", spdlog::level::warn},
    {LogLevel::Info, "Info", spdlog::level::info},         {LogLevel::Debug, "Debug", spdlog::level::debug},
    {LogLevel::Trace, "Trace", spdlog::level::trace},
};

/// The row whose `field` has this value; the most verbose one when there is none.
const LevelInfo& LevelWhere(auto field, auto value) {
    return *std::ranges::find(std::begin(Levels), std::end(Levels) - 1, value, field);
}

/// Serves until an engine is there to read a configuration, and in place of one that cannot be read.
constexpr std::string_view BuiltInConfiguration = R"(<logging>
    <target name="terminal" type="terminal"/>
    <rule logger="*" minimumLevel="Warn" targets="terminal"/>
</logging>)";

spdlog::sink_ptr MakeSink(const pugi::xml_node& target) {
    const std::string_view type = target.attribute("type").value();
    spdlog::sink_ptr sink;
    if (type == "terminal") {
        sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    } else if (type == "file") {
        const auto path = Files::Inside(Paths().persistentData, target.attribute("path").value()).value();
        sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
            path, target.attribute("maxBytes").as_uint(1 << 20), target.attribute("keep").as_uint(1));
    } else {
        return nullptr;
    }
    sink->set_pattern(target.attribute("layout").as_string("[%l] %n: %v"));
    sink->set_level(LevelWhere(&LevelInfo::name, std::string_view(target.attribute("floor").value())).backEndLevel);
    return sink;
}

struct BackEnd {
    BackEnd() { Read(BuiltInConfiguration); }

    bool Read(std::string_view xml) {
        pugi::xml_document document;
        if (!document.load_buffer(xml.data(), xml.size())) return false;
        targets.clear();
        rules.clear();
        for (const auto& target : document.child("logging").children("target")) {
            try {
                targets[target.attribute("name").value()] = MakeSink(target);
            } catch (const std::exception& failure) {
                Console::Write(LogType::Warning, std::string("A log target is left out: ") + failure.what());
            }
        }
        for (const auto& node : document.child("logging").children("rule")) {
            LoggingRule& rule = rules.emplace_back();
            rule.pattern = node.attribute("logger").as_string("*");
            rule.minimumLevel =
                LevelWhere(&LevelInfo::name, std::string_view(node.attribute("minimumLevel").value())).level;
            std::istringstream names(node.attribute("targets").value());
            for (std::string name; names >> name;) rule.targets.push_back(name);
        }
        return true;
    }

    Logging::Configuration configuration = Logging::Configuration::DefaultRelease;
    std::map<std::string, spdlog::sink_ptr> targets;
    std::vector<LoggingRule> rules;
    std::map<std::string, Logger> loggers;
    Ref<IConsoleController> controller;
    Event<const LogRecord&> written;
};

// Never destroyed, so that the destructors of process-wide stores can still log.
BackEnd& State() {
    static auto* state = new BackEnd;
    return *state;
}

bool Matches(std::string_view pattern, std::string_view name) {
    return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
}

}  // namespace

std::string_view NameOf(LogLevel level) { return LevelWhere(&LevelInfo::level, level).name; }

Logger::Logger(std::string name) : _name(std::move(name)) { Reconfigure(); }

Logger::~Logger() = default;

void Logger::Reconfigure() {
    _routes.clear();
    _mostVerbose = 0;
    for (const LoggingRule& rule : State().rules) {
        if (!Matches(rule.pattern, _name)) continue;
        _mostVerbose = std::max(_mostVerbose, int(rule.minimumLevel));
        for (const std::string& name : rule.targets) {
            const auto target = State().targets.find(name);
            if (target != State().targets.end()) _routes.push_back({rule.minimumLevel, target->second});
        }
    }
}

void Logger::Write(LogLevel level, const std::string& text) const {
    if (!Accepts(level)) return;
    const spdlog::details::log_msg line(_name, LevelWhere(&LevelInfo::level, level).backEndLevel, text);
    for (const Route& route : _routes) {
        if (level > route.minimumLevel) continue;
        if (!route.sink) {
            if (State().controller) State().controller->AddMessage(level, text, _name, Time::Now());
        } else if (route.sink->should_log(line.level)) {
            try {
                route.sink->log(line);
                if (level <= LogLevel::Warn) route.sink->flush();
            } catch (const spdlog::spdlog_ex&) {
                continue;  // A full disk costs the line, not the operation that wanted to log it.
            }
        }
    }
    State().written({level, _name, text});
}

namespace Logging {

void Configure(Configuration configuration) {
    State().configuration = configuration;
    Reload();
}

void Reload() {
    constexpr std::string_view files[] = {"Logging/default-release", "Logging/release", "Logging/development"};
    if (!State().Read(Resources::LoadText(files[int(State().configuration)]).value_or(""))) {
        State().Read(BuiltInConfiguration);
    }
    ReconfigureLoggers();
}

Logger& GetLogger(const std::string& name) { return State().loggers.try_emplace(name, name).first->second; }

std::vector<LoggingRule>& Rules() { return State().rules; }

void ReconfigureLoggers() {
    for (auto& [name, logger] : State().loggers) logger.Reconfigure();
}

void SetConsoleController(Ref<IConsoleController> controller) { State().controller = controller; }

Event<const LogRecord&>& Written() { return State().written; }

}  // namespace Logging

}  // namespace Kiro
