#include <fmt/core.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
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
        const int status = Start(arguments, environment);
        printed = File("printed");
        return status;
    }
    /// The same in a folder of its own, which may already hold a run: what it prints goes to WHERE/printed.
    int Start(const std::string& arguments, const std::string& environment, const std::string& where = ".") const {
        const int status =
            std::system(fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY {} '{}' {} >printed 2>&1",
                                    (folder.Path() / where).string(), environment,
                                    (Build() / "bin/avatar-builder").string(), arguments)
                            .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Play(const std::string& steps, const std::string& arguments = "--data-dir data") {
        Kiro::Files::Replace(folder.Path() / "steps.txt", steps);
        return Run(fmt::format("--script steps.txt {} {}", PlayOptions, arguments), "AVATAR_TOKEN=open-sesame");
    }
    static std::filesystem::path Build() { return Kiro::Folders::BesideProgram({}).applicationData / ".."; }
    std::string File(const std::string& name) const { return Read(folder.Path() / name).value_or(""); }
    /// What the builder asked of the host and when, but for what the wall clock and the port of each run's own
    /// services decide: the time of a line, and the dates that the inventory gives in its answers.
    std::vector<std::string> Asked(const std::string& dataFolder) const {
        std::string journal = File(dataFolder + "/host.jsonl");
        for (const auto& [pattern, same] : {std::pair{R"("ms":\d+,)", ""},
                                            {R"(127\.0\.0\.1:\d+)", "services"},
                                            {R"((\\"UnlockDate\\":)\d+)", "$1DATE"}}) {
            journal = std::regex_replace(journal, std::regex(pattern), same);
        }
        return PLIX::Utils::Split(journal, '\n');
    }

    /// Nothing when two runs asked the same, else where they part.
    static std::string Parting(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        const auto [first, second] = std::ranges::mismatch(a, b);
        if (first == a.end() && second == b.end()) return "";
        // A line may hold a whole picture.
        const auto start = [](auto line, auto end) { return line == end ? "" : line->substr(0, 400); };
        return fmt::format("The runs part at line {}:\n{}\n{}", first - a.begin() + 1, start(first, a.end()),
                           start(second, b.end()));
    }

    static constexpr const char* PlayOptions = "--size 360x640 --no-draw --seed 5";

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

TEST_F(Program, KeepsItsDataWhereTheXdgRulesSayAndNeverInTheCurrentFolder) {
    Kiro::Files::Replace(folder.Path() / "steps.txt", "wait idle");
    const std::string home = (folder.Path() / "home").string(), data = (folder.Path() / "data").string();
    const std::pair<std::string, std::string> cases[] = {
        {"HOME='" + home + "' XDG_DATA_HOME=relative", "home/.local/share/avatar-builder"},
        {"HOME='" + home + "' XDG_DATA_HOME='" + data + "'", "data/avatar-builder"},
    };
    for (const auto& [environment, expected] : cases) {
        ASSERT_EQ(Run(fmt::format("--script steps.txt {}", PlayOptions), environment), 0) << environment << printed;
        EXPECT_THAT(File(expected + "/host.jsonl"), HasSubstr("OnKiroEngineReady")) << environment;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "relative"));

    // Without HOME, the home is the password database's; a user that it does not know has none. Only a superuser can
    // play such a user.
    if (geteuid() != 0) return;
    uid_t stranger = 2'000'000'000;
    while (getpwuid(stranger)) ++stranger;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const std::string nobody =
        fmt::format("-u HOME XDG_DATA_HOME=relative setpriv --reuid={0} --regid={0} --clear-groups", stranger);
    for (const auto& [program, arguments] :
         {std::pair{"avatar-builder", "--script steps.txt"}, {"avatar-services", ""}}) {
        const int status = std::system(fmt::format("cd '{}' && env {} '{}' {} >printed 2>&1", folder.Path().string(),
                                                   nobody, (Build() / "bin" / program).string(), arguments)
                                           .c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << program;
        EXPECT_THAT(File("printed"), StartsWith("--data-dir: is needed, since there is no home folder")) << program;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "relative"));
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
    for (const std::string run : {"a", "b"}) {
        ASSERT_EQ(Play("wait idle\nwait 3\nshot " + run + ".png\nmonkey 60\nwait idle", "--data-dir " + run), 0)
            << printed;
    }
    EXPECT_FALSE(File("a.png").empty());
    EXPECT_TRUE(File("a.png") == File("b.png"));
    EXPECT_THAT(File("a/host.jsonl"), HasSubstr("GetUserOutfits"));
    const auto a = Asked("a"), b = Asked("b");
    EXPECT_THAT(a, Contains(HasSubstr("TrackCustom")));
    EXPECT_EQ(Parting(a, b), "");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        EXPECT_EQ(Read(entry).value_or("").find("open-sesame"), std::string::npos) << entry;
    }
}

TEST_F(Program, AHostsLocaleChangesNoPixelAndNoMessage) {
    // A host app that set its user's locale before it started the builder: a German one, and a Turkish one, whose
    // capital of i is not I. The steps draw the glossy figures, a share picture whose pose shows expressions at times
    // that the face's recipe gives in decimals, and a photograph in AR, which is sent to the host.
    Kiro::Files::Replace(folder.Path() / "steps.txt", R"(wait idle
shot wardrobe.png
tap ShareAvatarButton
tap Button_Quick_Share
wait state SHARING_DEFAULT
wait 0.2
shot share.png
tap ConfirmButton
wait state WARDROBE
wait idle
tap ShareAvatarButton
tap Button_AR_Sharing
tap Button_Warning_Confirm
look 0 35
tap Button_Ready_Scale*
look 0 28
wait ar TakingPhoto
wait idle
tap Button_Take_Photo*
tap Button_Confirm_Photo*
wait state WARDROBE
wait idle
)");
    const std::vector<std::string> locales{"C", "de_DE.UTF-8", "tr_TR.UTF-8"};
    std::vector<std::future<int>> runs;
    for (const std::string& locale : locales) {
        std::filesystem::create_directory(folder.Path() / locale);
        const std::string environment =
            fmt::format("AVATAR_TOKEN=open-sesame LD_PRELOAD='{}' HOST_LOCALE={} HOST_LOCALE_FOLDER='{}'",
                        (Build() / "lib/libhost-locale.so").string(), locale, (Build() / "locales").string());
        runs.push_back(std::async(std::launch::async, [=, this] {
            return Start(fmt::format("--script ../steps.txt {} --data-dir data", PlayOptions), environment, locale);
        }));
    }
    for (std::size_t i = 0; i < locales.size(); ++i) {
        ASSERT_EQ(runs[i].get(), 0) << locales[i] << ": " << File(locales[i] + "/printed");
    }

    const char* pictures[] = {"wardrobe.png", "share.png", "data/shared/avatar-001.png"};
    for (const char* picture : pictures) ASSERT_THAT(File(std::string("C/") + picture), StartsWith("\x89PNG"));
    for (const std::string& locale : locales) {
        for (const char* picture : pictures) {
            EXPECT_TRUE(File(locale + "/" + picture) == File(std::string("C/") + picture)) << locale << " " << picture;
        }
        EXPECT_EQ(Parting(Asked("C/data"), Asked(locale + "/data")), "") << locale;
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

    const auto failing = Build() / "bin/libfailing-open.so";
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

    // One told to stall through a step is given up on soon, as on a network: the frame does not wait for it.
    Play("fail probe stall");
    Kiro::WebRequest stalled(*link + "/probe");
    stalled.Send();
    const auto before = std::chrono::steady_clock::now();
    script->driver.Frame();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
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
