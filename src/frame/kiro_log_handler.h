#pragma once

#include "engine/core/console.h"
#include "engine/logging/logging.h"
#include "frame/namespaces.h"

namespace PLIX {

/// Stands in for the engine's log handler while it lives, and passes the engine's output to the logging back-end.
class KiroLogHandler final : public LogHandler {
public:
    bool onlyException = true;

    KiroLogHandler();
    KiroLogHandler(const KiroLogHandler&) = delete;
    ~KiroLogHandler() override;

    void LogFormat(LogType type, const std::string& context, const std::string& text) override;
    void LogException(const std::exception& exception, const std::string& context) override;

private:
    static inline LogHandler* m_DefaultLogHandler = nullptr;

    Logger& _logger;
};

}  // namespace PLIX
