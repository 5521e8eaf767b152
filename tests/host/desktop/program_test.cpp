#include <fmt/core.h>
#include <sys/wait.h>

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
    for (const std::string run : {"a", "b"}) {
        ASSERT_EQ(Play("wait idle\nwait 3\nshot " + run + ".png", "--data-dir " + run), 0) << printed;
    }
    EXPECT_FALSE(File("a.png").empty());
    EXPECT_TRUE(File("a.png") == File("b.png"));
    EXPECT_THAT(File("a/host.jsonl"), HasSubstr("GetUserOutfits"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        EXPECT_EQ(Read(entry).value_or("").find("open-sesame"), std::string::npos) << entry;
    }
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

TEST_F(Scripts, TheMonkeyNeitherClosesNorJamsTheBuilder) {
    LaunchToWardrobe();
    Play("monkey 150");
    ASSERT_FALSE(app->HasEnded());
    Play("wait idle");
    EXPECT_GT(Journal("TrackCustom").size(), 3u);
}

}  // namespace Desktop
