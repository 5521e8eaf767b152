#include <fmt/core.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "engine/core/workers.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "frame/utils/text.h"
#include "support/app_test.h"

namespace Desktop {

using namespace testing;
using Kiro::Files::Read;

/// The program itself, as a script outside the repository runs it.
class Program : public Test {
protected:
    /// Gives the exit status, and keeps what was printed.
    int Run(const std::string& arguments, const std::string& environment = "") {
        const auto program = Kiro::Folders::BesideProgram({}).applicationData / "../bin/avatar-builder";
        const int status =
            std::system(fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY {} '{}' {} >printed 2>&1",
                                    folder.Path().string(), environment, program.string(), arguments)
                            .c_str());
        printed = File("printed");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Play(const std::string& steps, const std::string& arguments = "--data-dir data") {
        Kiro::Files::Replace(folder.Path() / "steps.txt", steps);
        return Run("--script steps.txt --size 360x640 --no-draw --seed 5 " + arguments, "AVATAR_TOKEN=open-sesame");
    }
    std::string File(const std::string& name) const { return Read(folder.Path() / name).value_or(""); }

    Testing::TemporaryFolder folder;
    std::string printed;
};

TEST_F(Program, TellsBadOptionsFromAStartThatFails) {
    for (const char* bad : {"--size 0x0", "--size 540", "--size 5000x960", "--account Admin", "--script nowhere",
                            "--script .", "--content nowhere", "--theme 'a|b'", "--theme Nope", "--theme 'Space|x'",
                            "--locale 'en us'", "--locale ''", "--locale en_US", "--log-level Loud", "--seed -1",
                            "--seed 1.5", "--seed 18446744073709551616", "--seed ''", "--what"}) {
        EXPECT_EQ(Run(bad), 2) << bad;
        EXPECT_THAT(printed, HasSubstr(std::string(bad).substr(0, std::string(bad).find(' ')))) << bad;
    }
    // What the builder takes stays allowed: any case, a theme named inside a longer name, any language tag.
    EXPECT_EQ(
        Play("wait idle", "--data-dir data --theme 'the space theme' --locale pt-BR --log-level debug --account vpc"),
        0)
        << printed;
    EXPECT_EQ(Run("--data-dir /proc/none"), 1);
    EXPECT_THAT(printed, MatchesRegex("[^\n]*/proc/none[^\n]*\n"));
    EXPECT_EQ(Run("--data-dir data", "__EGL_VENDOR_LIBRARY_FILENAMES=/nowhere"), 1);
    EXPECT_THAT(printed, MatchesRegex("[^\n]*OpenGL[^\n]*\n"));
}

TEST_F(Program, AStepThatFailsNamesItsLineAndLeavesAPicture) {
    EXPECT_EQ(Play("wait idle  # the wardrobe\n\ntap DoneButton\nwait state ITEM_EDITTING\n"), 1);
    EXPECT_THAT(printed, AllOf(HasSubstr("line 4"), HasSubstr("waiting for state ITEM_EDITTING")));
    EXPECT_THAT(File("data/failure.png"), StartsWith("\x89PNG"));
    for (const char* step : {"jump", "drag 1 2", "wait soon", "fail x sideways", "key Any", "wait state HAPPY"}) {
        EXPECT_EQ(Play(step), 1) << step;
    }
}

TEST_F(Program, OneSeedGivesOneRunAndTheTokenIsWrittenNowhere) {
    // What the builder asked of the host and when, but for what the wall clock and the port of each run's own
    // services decide: the time of a line, and the dates that the inventory gives in its answers.
    const auto asked = [&](const std::string& run) {
        std::string journal = File(run + "/host.jsonl");
        for (const auto& [pattern, same] : {std::pair{R"("ms":\d+,)", ""},
                                            {R"(127\.0\.0\.1:\d+)", "services"},
                                            {R"((\\"UnlockDate\\":)\d+)", "$1DATE"}}) {
            journal = std::regex_replace(journal, std::regex(pattern), same);
        }
        return PLIX::Utils::Split(journal, '\n');
    };
    for (const std::string run : {"a", "b"}) {
        ASSERT_EQ(Play("wait idle\nwait 3\nshot " + run + ".png\nmonkey 60\nwait idle", "--data-dir " + run), 0)
            << printed;
    }
    EXPECT_FALSE(File("a.png").empty());
    EXPECT_TRUE(File("a.png") == File("b.png"));
    EXPECT_THAT(File("a/host.jsonl"), HasSubstr("GetUserOutfits"));
    const auto a = asked("a"), b = asked("b");
    EXPECT_THAT(a, Contains(HasSubstr("TrackCustom")));
    const auto [first, second] = std::ranges::mismatch(a, b);
    EXPECT_TRUE(first == a.end() && second == b.end()) << "The runs part at line " << (first - a.begin() + 1) << ":\n"
                                                       << (first == a.end() ? "" : *first) << "\n"
                                                       << (second == b.end() ? "" : *second);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        EXPECT_EQ(Read(entry).value_or("").find("open-sesame"), std::string::npos) << entry;
    }
}

TEST_F(Program, AFileOfItsOwnThatCannotBeReadEndsTheStartWithOneLineAndLosesNothing) {
    const auto slots = [&](const std::string& dump) {
        const auto record = nlohmann::json::parse(File(dump));
        std::vector<std::string> ids;
        for (const auto& slot : record["slots"]) ids.push_back(slot["id"]);
        return ids;
    };
    ASSERT_EQ(Play("wait idle\ndump before.json"), 0) << printed;
    ASSERT_THAT(slots("before.json"), Not(IsEmpty()));

    const auto failing = Kiro::Folders::BesideProgram({}).applicationData / "../bin/libfailing-open.so";
    // Its open fails, or each read of it does.
    for (const auto& [file, how] :
         std::initializer_list<std::pair<const char*, const char*>>{{"PLIXMaterials/MaterialLibraryAsset.json", "open"},
                                                                    {"Themes/Default/Candy.png", "read"},
                                                                    {"Shaders/include/state.header", "open"},
                                                                    {"Shaders/surfaces/plastic.glsl", "read"},
                                                                    {"Shaders/surfaces/unlit_transparent.glsl", "open"},
                                                                    {"ZavureZezorod/en-us.xml", "read"}}) {
        const int status =
            Run("--script steps.txt --size 360x640 --no-draw --data-dir data",
                fmt::format("LD_PRELOAD='{}' FAILING_OPEN='{}' FAILING_OPEN_HOW={}", failing.string(), file, how));
        EXPECT_EQ(status, 1) << file;
        const auto lines = PLIX::Utils::Split(printed, '\n');
        const std::string last = lines.size() > 1 ? lines[lines.size() - 2] : "";
        EXPECT_THAT(last, StartsWith("avatar-builder: ")) << printed;
        EXPECT_THAT(last, EndsWith(std::string(file) + ": Input/output error")) << printed;
    }
    ASSERT_EQ(Play("wait idle\ndump after.json"), 0) << printed;
    EXPECT_EQ(slots("after.json"), slots("before.json"));
}

using Scripts = Testing::AppTest;

TEST_F(Scripts, FindOnlyWhatIsOnTheScreen) {
    LaunchToWardrobe();
    script->driver.patience = 0.2;
    EXPECT_NO_THROW(Play("wait visible DoneButton \n wait visible *Buttons/Edit*Button \n wait gone FirstButton"));
    for (const char* step :
         {"wait visible FirstButton", "wait visible oneButton", "tap Buttons/EditOutfitButton", "wait gone Done*"}) {
        EXPECT_THROW(Play(step), StepFailure) << step;
    }
}

TEST_F(Scripts, AFrameBeginsOnlyOnceTheServicesHaveAnsweredAndTheWorkersAreDone) {
    LaunchToWardrobe();
    // As slow as a busy machine may make them: a request that the services answer late, and a long job.
    const auto link = Kiro::Url::Origin(Journal("OnSendRESTRequest").at(0)["args"][1].get<std::string>());
    ASSERT_TRUE(link);
    app->GetFaults()->Add("probe", *StandIn::Fault::Parse("stall"));
    Kiro::WebRequest request(*link + "/probe");
    request.Send();
    const auto worked = std::make_shared<std::atomic<bool>>(false);
    Kiro::Workers::Run([worked] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        *worked = true;
    });
    std::thread answer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        app->GetFaults()->Clear();
    });
    script->driver.Frame();
    answer.join();
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(*worked);

    // One told to stall through a step is given up on soon, as on a network.
    Play("fail probe stall");
    Kiro::WebRequest stalled(*link + "/probe");
    stalled.Send();
    script->driver.Frame();
    EXPECT_FALSE(stalled.IsDone());
    Play("fail none");
}

TEST_F(Scripts, TheMonkeyNeitherClosesNorJamsTheBuilder) {
    LaunchToWardrobe();
    Play("monkey 150");
    ASSERT_FALSE(app->HasEnded());
    Play("wait idle");
    EXPECT_GT(Journal("TrackCustom").size(), 3u);
}

}  // namespace Desktop
