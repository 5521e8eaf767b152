#include "engine/core/console.h"

#include <fmt/core.h>

#include <atomic>
#include <mutex>

namespace Kiro::Console {

namespace {

class StandardErrorHandler final : public LogHandler {
    void LogFormat(LogType, const std::string&, const std::string& text) override { fmt::print(stderr, "{}\n", text); }

    void LogException(const std::exception& exception, const std::string& context) override {
        // A listener, such as the application's logger, tells it better; saying it here too would only repeat it.
        if (MessageLogged().IsEmpty()) fmt::print(stderr, "Exception in {}: {}\n", context, exception.what());
    }
};

StandardErrorHandler standardError;
LogHandler* handler = &standardError;
int exceptionCount = 0;
// Abandon may be called on a worker. The flag makes the question of every draw cheap.
std::atomic<bool> isAbandoned = false;
std::mutex abandonedMutex;
std::optional<std::string> abandoned;

void Announce(const std::string& text, const std::string& context, LogType type) {
    // A listener that fails must neither escape into the frame nor be told of its own failure.
    static bool announcing = false;
    if (std::exchange(announcing, true)) return;
    Shielded("a log listener", [&] { MessageLogged()(text, context, type); });
    announcing = false;
}

void Report(const std::exception& exception, const std::string& context) {
    ++exceptionCount;
    handler->LogException(exception, context);
    Announce(exception.what(), "in " + context, LogType::Exception);
}

}  // namespace

Event<const std::string&, const std::string&, LogType>& MessageLogged() {
    static auto* event = new Event<const std::string&, const std::string&, LogType>;
    return *event;
}

LogHandler& Handler() { return *handler; }

void SetHandler(LogHandler& replacement) { handler = &replacement; }

void Write(LogType type, const std::string& text) {
    handler->LogFormat(type, {}, text);
    Announce(text, {}, type);
}

void ReportException(const std::string& context) {
    try {
        throw;
    } catch (const std::bad_alloc& exception) {
        Report(exception, context);
        Abandon("out of memory");
    } catch (const std::exception& exception) {
        Report(exception, context);
    } catch (...) {
        Report(std::runtime_error("An exception of an unknown kind"), context);
    }
}

int ExceptionCount() { return exceptionCount; }

void Abandon(const std::string& reason) {
    {
        const std::scoped_lock lock(abandonedMutex);
        if (abandoned) return;
        abandoned = reason;
        isAbandoned = true;
    }
    Write(LogType::Error, "The run ends: " + reason);
}

std::optional<std::string> Abandoned() {
    if (!isAbandoned) return std::nullopt;
    const std::scoped_lock lock(abandonedMutex);
    return abandoned;
}

void ForgetAbandoned() {
    const std::scoped_lock lock(abandonedMutex);
    abandoned.reset();
    isAbandoned = false;
}

}  // namespace Kiro::Console
