/*
 * Tests the application layer: where the version comes from, the bundle cache, preferences in XML,
 * configuration in JSON, stored objects and event channels. Damaged input is fed to most of these,
 * and the tests pin down the answer, which may be a FormatError, a logged message or an empty
 * result. Files and the restarted engine use the fixture's data folder, and logged messages are
 * read back from the fixture.
 */
#include <nlohmann/json.hpp>

#include "engine/bundles/bundle_cache.h"
#include "frame/application/configuration.h"
#include "frame/application/plix_application.h"
#include "frame/application/preferences.h"
#include "frame/event_channel.h"
#include "frame/serializers.h"
#include "support/engine_test.h"

namespace {

using namespace PLIX;
using testing::ElementsAre;
using Application = Testing::EngineTest;

struct SampleApplication : PLIXApplication {
    // Without a version AppPreferences is left as it is, so that the version has to come from the
    // resource or the engine.
    explicit SampleApplication(const char* version = nullptr) {
        if (!version) return;
        AppPreferences = std::make_shared<ZoruvAROPreferencesSO>();
        AppPreferences->AppVersion = version;
    }
    std::string AppName() const override { return "Sample"; }
};

struct Score {
    int points = 0;
    std::string name;
};
// The generated from_json throws when a key is missing, so it could not read the partial object
// {"points": 9} by itself. The macro has to stand in the namespace of Score, where the JSON
// library looks the functions up.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, points, name)

TEST_F(Application, VersionComesFromPreferencesThenResourceThenEngine) {
    EXPECT_EQ(Spawn<SampleApplication>()->AppVersion.ToString(), "1.0.0");
    engine.reset();
    // The new engine takes its resources from the data folder, so the Prefs.xml written next is
    // found under the name AppName returns.
    engine.emplace(EngineSettings{.folders = {.resources = dataFolder.Path(), .persistentData = dataFolder.Path()}});
    Files::Replace(dataFolder.Path() / "Sample/Prefs.xml", "<Prefs><Version>1.4</Version></Prefs>");
    EXPECT_EQ(Spawn<SampleApplication>()->AppVersion.ToString(), "1.4");
    EXPECT_EQ(Spawn<SampleApplication>("3.0.2")->AppVersion.ToString(), "3.0.2");
    for (const char* bad : {"", "1", "1.-2", "1.2.3.4.5"}) Spawn<SampleApplication>(bad);
    EXPECT_EQ(TakeEngineErrors().size(), 4u);
}

TEST_F(Application, OwnCacheTakesNewBundles) {
    const auto application = Spawn<SampleApplication>();
    application->SetupAppCacheRoutine();
    BundleCache::Write({"brick", Hash128::Of("1")}, "archive");
    EXPECT_EQ(application->AppCache.filename(), "Sample");
    EXPECT_FALSE(std::filesystem::is_empty(application->AppCache));
}

TEST_F(Application, PreferencesAreReadByPath) {
    const Preferences preferences("<P><A><B>1.5</B></A><V>1,2,3</V><L>a,, b</L></P>");
    EXPECT_EQ(preferences.GetPrefAsFloat("A/B"), 1.5f);
    EXPECT_EQ(preferences.GetPrefAsVector3("V"), Vector3(1, 2, 3));
    EXPECT_THAT(*preferences.GetPrefAsStringArr("L"), ElementsAre("a", "", " b"));
    EXPECT_FALSE(preferences.GetPrefAsStringArr("no such (path"));
    // 1.5 is there but is no whole number, so the answer is 0 with a warning. The unknown path
    // above gives an empty result and adds no warning to the list.
    EXPECT_EQ(preferences.GetPrefAsInt("A/B"), 0);
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre("Couldn't find pref at A/B"));
    EXPECT_THROW(Preferences("<P>"), FormatError);
}

TEST(Configuration, ReadsBothFormsOfEndpoints) {
    const auto list = ConfigurationContainer::FromJson(
        R"({"configuration": {"platform": 7, "endpoints": [{"name": "a", "url": "u"}], "customvalues": {"searchkey": "k"}}})");
    const auto again = ConfigurationContainer::FromJson(list.ToString()).configuration;
    // The number given as platform adds nothing to the sum: "u" and "k" are all that survive the
    // round trip.
    EXPECT_EQ(again.endpoints.at(0).url + again.customvalues.searchkey + again.platform, "uk");

    const char* grouped = R"({"configuration": {"endpoints": {"public": [{"name": "a"}, {"name": "b"}]}}})";
    EXPECT_EQ(ReadEndpointGroup(grouped, "public").at(1).name, "b");
    EXPECT_THROW(ReadEndpointGroup(grouped, "privateinventory"), FormatError);
    EXPECT_THROW(ReadEndpointGroup(list.ToString(), "public"), FormatError);
    EXPECT_THROW(ConfigurationContainer::FromJson("{"), FormatError);

    // \xC3 opens a two-byte UTF-8 sequence that the closing quote cuts short. Reading must still
    // reach the url, and the byte must not come out again, since the JSON library by default
    // throws when it writes invalid UTF-8.
    const char* damaged = "{\"configuration\": {\"endpoints\": {\"public\": [{\"name\": \"\xC3\", \"url\": \"u\"}]}}}";
    EXPECT_EQ(ReadEndpointGroup(damaged, "public").at(0).url, "u");
    EXPECT_EQ(ConfigurationContainer::FromJson(damaged).ToString().find('\xC3'), std::string::npos);
}

TEST_F(Application, StoredObjectsComeBackAndDamagedOnesAreForgotten) {
    KeyValueStoreSerializer::Save("best", Score{7, "Ada"});
    EXPECT_EQ(KeyValueStoreSerializer::Load<Score>("best")->name, "Ada");

    Score score{1, "Bo"};
    KeyValueStore::Instance().SetString("best", R"({"points": 9})");
    // Populating overwrites what the stored text names and leaves the rest, so "Bo" stays while
    // the points become 9.
    EXPECT_TRUE(KeyValueStoreSerializer::PopulateObject("best", score));
    EXPECT_EQ(score.name + std::to_string(score.points), "Bo9");

    KeyValueStore::Instance().SetString("best", "{");
    // The first load warns and forgets the damaged entry; the second finds nothing to warn about,
    // which keeps the count at one.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(KeyValueStoreSerializer::Load<Score>("best"));
    EXPECT_EQ(Logged(LogLevel::Warn).size(), 1u);

    const auto file = dataFolder.Path() / "score";
    FileSerializer::Save(file, score);
    EXPECT_EQ(FileSerializer::Load<Score>(file)->points, 9);
    Files::Replace(file, "junk");
    EXPECT_FALSE(FileSerializer::Load<Score>(file));
}

TEST_F(Application, ChannelReachesOnlyEnabledListeners) {
    const auto channel = std::make_shared<EventChannelVoid>();
    const auto listener = Spawn<EventChannelListenerVoid>();
    int heard = 0;
    listener->_KiroEventResponse.Add([&](Void) { ++heard; });
    listener->_EventChannel = channel;
    // A listener that stayed subscribed while disabled would also hear the third Raise and push
    // the count past two.
    for (const bool enabled : {false, true, false, true}) {
        listener->SetEnabled(enabled);
        channel->Raise();
    }
    EXPECT_EQ(heard, 2);
}

}  // namespace
