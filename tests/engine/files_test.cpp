/*
 * Checks how names become paths, how preferences and cached bundles survive on disk, and what
 * happens to damaged or unfinished files. The storage tests work in the fixture's data folder and
 * replace the running engine where they need to see what a fresh start does.
 */
#include "engine/bundles/bundle_cache.h"
#include "engine/core/console.h"
#include "support/engine_test.h"

namespace {

using namespace Kiro;
using namespace testing;
using Storage = Testing::EngineTest;

TEST(Files, OutsideNamesStayInTheirFolder) {
    for (const char* path : {"../x", "a/../../x", "/etc/passwd", ".."})
        EXPECT_FALSE(Files::Inside("/data", path)) << path;
    // Stepping up is allowed as long as the path stays inside the folder, and dots within a name
    // are ordinary characters.
    EXPECT_EQ(Files::Inside("/data", "a/../b..c"), "/data/b..c");

    std::set<std::string> names;
    const std::string longName(400, 'x');
    // These are picked to collide under simple schemes: replacing the slash merges "a/b" with
    // "a_b", escaping it without escaping "%" merges it with "a%2Fb", and cutting off long names
    // merges the last two.
    const std::vector<std::string> texts{"", ".", "..", "a/b", "a_b", "a%2Fb", longName, longName + "y"};
    for (const std::string& text : texts) {
        const std::string name = Files::SafeName(text);
        EXPECT_TRUE(!name.empty() && name[0] != '.' && name.find('/') == name.npos && name.size() < 255) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), texts.size());
}

TEST_F(Storage, PreferencesSurviveTheFrameAndADamagedFileCountsAsEmpty) {
    const auto file = dataFolder.Path() / "preferences.json";
    KeyValueStore::Instance().SetInt("seen", 3);
    KeyValueStore::Instance().SetString("name", "Ada");
    // The frame writes the store to disk; the second store below reads only the file.
    Step();
    const KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("seen"), 3);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    // A value of another type counts as absent, so the default is returned.
    EXPECT_EQ(reopened.GetInt("name", -1), -1);

    Files::Replace(file, "{\"seen\": ");
    EXPECT_FALSE(KeyValueStore(file).HasKey("seen"));
}

TEST_F(Storage, AStartRemovesWhatAnEarlierRunLeftHalfWritten) {
    namespace fs = std::filesystem;
    const fs::path added = dataFolder.Path() / "added";
    // A finished bundle lies beside the leftovers, to show that cleaning spares it.
    BundleCache::Write({"brick", Hash128::Of("1")}, "archive");
    const fs::path data = dataFolder.Path(), images = data / "datacache" / "Images" / "thumbs";
    for (const fs::path& folder : {BundleCache::Default().Folder(), data, images}) {
        fs::create_directories(folder);
        Files::Replace(folder / ".writing-a1B2c3", "half");
    }
    const auto leftovers = [](const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    };

    // The old engine must be gone before the next one starts, since the cleaning under test
    // happens at the start.
    engine.reset();
    engine.emplace(EngineSettings{.folders = Folders::BesideProgram(dataFolder.Path())});
    EXPECT_THAT(leftovers(BundleCache::Default().Folder()), ElementsAre("brick.bundle"));
    EXPECT_THAT(leftovers(images), IsEmpty());
    // The data folder holds other files too, so only the unfinished ones are ruled out.
    EXPECT_THAT(leftovers(data), Not(Contains(StartsWith(".writing-"))));
    EXPECT_TRUE(BundleCache::Read({"brick", Hash128::Of("1")}));
    // A cache added while the engine runs is cleaned as it is added.
    Files::Replace(added / ".writing-d4E5f6", "half");
    BundleCache::Add(added);
    EXPECT_THAT(leftovers(added), IsEmpty());
}

TEST_F(Storage, AFileThatShipsAndCannotBeReadEndsTheRunButOneThatIsMissingDoesNot) {
    namespace fs = std::filesystem;
    engine.reset();
    engine.emplace(EngineSettings{.folders = {.resources = dataFolder.Path(), .persistentData = dataFolder.Path()}});
    Files::Replace(dataFolder.Path() / "Plain.json", "{}");
    // A link to itself is present in the folder but can't be opened, whoever runs the test. That
    // sets it apart from a missing file, which merely gives no value.
    fs::create_symlink("Looped.json", dataFolder.Path() / "Looped.json");

    EXPECT_EQ(Resources::LoadText("Plain"), "{}");
    EXPECT_EQ(Resources::LoadText("Missing"), std::nullopt);
    EXPECT_FALSE(Console::Abandoned());
    EXPECT_THROW(Resources::LoadText("Looped"), std::runtime_error);
    ASSERT_TRUE(Console::Abandoned());
    EXPECT_THAT(*Console::Abandoned(), HasSubstr("Looped.json"));
    EXPECT_THAT(TakeEngineErrors(), ElementsAre(HasSubstr("Looped.json")));
}

}  // namespace
