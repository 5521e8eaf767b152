/*
 * Drives the logging facade inside a running engine and reads the results from the fixture's
 * captured log, a popup callback and the log file on disk. Messages enter through the facade, the
 * engine's console and the model library. The facade is a single instance whose level and hooks
 * are shared state, so creating, releasing and scoping it are part of what is tested.
 */
#include "frame/logger.h"

#include "frame/kiro_log_handler.h"
#include "qorlib/log.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX;
using testing::ElementsAre;
using testing::HasSubstr;
using LoggerFacade = Testing::EngineTest;

TEST_F(LoggerFacade, FormatsOnlyWhenThereAreArguments) {
    PLIXLogger::LogWarning("A.B", "{1} before {0}", 1.5, "x");
    // Without arguments the text is not parsed as a format, so its braces come out unchanged.
    PLIXLogger::LogWarning("", R"({"json": {0}})");
    PLIXLogger::LogAssert(true, "A.B", "never");
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre("x before 1.5", R"({"json": {0}})"));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_THAT(Files::Read(dataFolder.Path() / "logs/builder.log").value_or(""), HasSubstr("A.B: x before 1.5"));
}

TEST_F(LoggerFacade, TypedErrorLogsShowsAndThrows) {
    std::string shown;
    PLIXLogger::Instance().ShowDebugPopupAction = [&](const std::string& text) { shown = text; };
    EXPECT_THAT([] { PLIXLogger::LogError<NotSupportedError>("A.B", "no {0}", "way"); },
                testing::ThrowsMessage<NotSupportedError>(testing::StrEq("KIRO::ERROR::no way")));
    // The popup and the log get the bare text; the prefix is added only to the exception's
    // message.
    EXPECT_EQ(shown, "no way");
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre("no way"));
}

TEST_F(LoggerFacade, LevelFollowsTheHostsText) {
    const auto mostVerbose = [] {
        // Starts at the most verbose level and halves its value until the logger accepts one.
        LogLevel level = LogLevel::Trace;
        while (!Logging::GetLogger("A.B").Accepts(level)) level = LogLevel(int(level) / 2);
        return level;
    };
    PLIXLogger::Instance();
    EXPECT_EQ(mostVerbose(), LogLevel::Debug);
    // Unreadable text opens the log up to Trace instead of keeping the Info set just before it.
    const std::pair<const char*, LogLevel> cases[] = {{"warning", LogLevel::Warn},
                                                      {"99", LogLevel::Warn},
                                                      {"3", LogLevel::Error},
                                                      {" Info ", LogLevel::Info},
                                                      {"nonsense", LogLevel::Trace}};
    for (const auto& [text, level] : cases) {
        PLIXLogger::SetLogLevel(text);
        EXPECT_EQ(mostVerbose(), level) << text;
    }
}

TEST_F(LoggerFacade, HearsTheEngineAndTheModelLibraryOnce) {
    // A hook left behind by the release would double the entries and break the count of two below.
    PLIXLogger::Instance();
    PLIXLogger::ReleaseInstance();
    PLIXLogger::Instance();
    Console::Write(LogType::Warning, "ignored");
    Shielded("a test", [] { throw Error("oops"); });
    QORLib::Log::Fatal("bad {model}");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].logger + " " + log[0].text, "PLIXExceptions oops\r\nin a test");
    EXPECT_THAT(Logged(LogLevel::Fatal), ElementsAre("bad {model}"));
    TakeEngineErrors();
}

TEST_F(LoggerFacade, HandlerForwardsTheEnginesOutputWhileItLives) {
    {
        KiroLogHandler handler;
        Console::Write(LogType::Warning, "only exceptions");
        handler.onlyException = false;
        Console::Write(LogType::Warning, "forwarded");
        // A line that already looks like the logger's own output is dropped, so output cannot feed
        // back into the log.
        Console::Write(LogType::Warning, "[Warn] PLIX.ZoruvARO.X echo");
    }
    Console::Write(LogType::Warning, "afterwards");
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre("forwarded"));
}

}  // namespace
