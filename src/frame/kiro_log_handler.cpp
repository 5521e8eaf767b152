/*
 * Splits the engine's log calls between the handler it replaced and the logging back-end.
 */
#include "frame/kiro_log_handler.h"

namespace PLIX {

KiroLogHandler::KiroLogHandler() : _logger(Logging::GetLogger("PLIX.ZoruvARO.KiroLogHandler")) {
    // Kept from the first instance on, so that a second one does not store the first as the
    // default and leave it dangling once that is destroyed.
    if (!m_DefaultLogHandler) m_DefaultLogHandler = &Console::Handler();
    Console::SetHandler(*this);
}

KiroLogHandler::~KiroLogHandler() { Console::SetHandler(*m_DefaultLogHandler); }

void KiroLogHandler::LogFormat(LogType type, const std::string& context, const std::string& text) {
    // While onlyException has its default of true, ordinary output goes to the default handler
    // alone.
    if (type != LogType::Exception) m_DefaultLogHandler->LogFormat(type, context, text);
    // A line that carries one of our logger names has been through the back-end already.
    if (onlyException || text.find("] PLIX.ZoruvARO.") != text.npos || type > LogType::Exception) return;
    _logger.Write(type == LogType::Warning ? LogLevel::Warn
                  : type == LogType::Log   ? LogLevel::Debug
                                           : LogLevel::Error,
                  text);
}

void KiroLogHandler::LogException(const std::exception& exception, const std::string& context) {
    _logger.Write(LogLevel::Error, std::string(exception.what()) + " (in " + context + ")");
}

}  // namespace PLIX
