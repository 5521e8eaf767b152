#include "support/engine_test.h"

namespace {

using namespace Kiro;
using Storage = Testing::EngineTest;

TEST(Files, OutsideNamesStayInTheirFolder) {
    for (const char* path : {"../x", "a/../../x", "/etc/passwd", ".."})
        EXPECT_FALSE(Files::Inside("/data", path)) << path;
    EXPECT_EQ(Files::Inside("/data", "a/../b..c"), "/data/b..c");

    std::set<std::string> names;
    const std::string longName(400, 'x');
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
    Step();
    const KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("seen"), 3);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    EXPECT_EQ(reopened.GetInt("name", -1), -1);

    Files::Replace(file, "{\"seen\": ");
    EXPECT_FALSE(KeyValueStore(file).HasKey("seen"));
}

}  // namespace
