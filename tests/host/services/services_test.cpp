/*
 * Runs the services in this process on a small made-up content folder and talks to them over HTTP,
 * as the builder would. A test may change the options first, then calls Start, which also serves
 * as a restart on the same data folder. Requests go through Ask and its shorthands, which carry
 * the test's token and patience. Since outfits, pictures and the port are kept in the data folder,
 * many tests start twice and compare what is left.
 */
#include "host/services/services.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <nlohmann/json.hpp>

#include "engine/graphics/image.h"
#include "engine/io/files.h"
#include "engine/net/web_request.h"
#include "support/engine_test.h"

namespace StandIn {
namespace {

using namespace Kiro;
using nlohmann::json;

// An item whose isPublic is "false" can be worn only if unlocked.json lists it, which is what sets
// "won" apart from "locked". The services put their own address in place of {service} when they
// serve the catalogue.
json Item(const char* id, const char* slot, const char* figure, const char* isPublic = "true") {
    return {
        {"AvatarItem", {{"itemID", id}, {"Meta", {{"ItemType", slot}, {"FigureType", figure}, {"Public", isPublic}}}}},
        {"Images", {{"item", "{service}/thumbnails/a.png"}}}};
}

/// As the builder writes it, after a JSON Patch.
json Outfit(const std::string& patch = "[]") {
    // Differs on purpose from what is stored: HEAD stands for the item "head", and the SubslotId
    // is a string. The patch lets a test spoil one value and keep the rest valid.
    return R"({"Name": "Mine", "Theme": "default", "Type": "Brickling", "SkinMaterial": "650",
               "Item": {"Slot": "Torso", "ItemId": "torso", "Item": [
                   {"Slot": "Head", "ItemId": "HEAD"}, {"Slot": "Legs", "ItemId": "legs"},
                   {"Slot": "HandAccessory", "ItemId": "won", "SubslotId": "1"}]}})"_json.patch(json::parse(patch));
}

class StandInTest : public testing::Test {
protected:
    // The code is 0 when no HTTP answer arrived. Json throws if the body is not JSON.
    struct Answer {
        int code;
        std::string body;

        json Json() const { return json::parse(body); }
    };

    // Only writes the content and starts nothing, so that a test can still change the options.
    StandInTest() {
        const json items{Item("torso", "Torso", "Brickling"), Item("head", "Head", "Brickling"),
                         Item("legs", "Legs", "Brickling"), Item("won", "HandAccessory", "Universal", "false"),
                         Item("locked", "HandAccessory", "Universal", "false")};
        Write("items.json", json{{"Items", items}}.dump());
        Write("presets.json", json{{"Outfits", {{{"Id", "preset"}, {"OutfitDraft", Outfit()}}}}}.dump());
        Write("unlocked.json", R"([{"ItemId": "won", "DaysAgo": 2}])");
        // Each file holds its own path as its text, so the body of an answer tells which file was
        // served.
        for (const char* name :
             {"connectome.json", "manifest.json", "manifest.xml", "bricks/7/B.zip", "bricks/7/AA.zip",
              "decorations/8/A.zip", "stickersheets/9/A.zip", "expressions/expression_1.zip", "capes/capecloth.2.zip",
              "thumbnails/a.png", "assets/NewOutfitTransparentBackground.png"}) {
            Write(name, name);
        }
    }

    // Runs before the members are destroyed, so no request is left when the services go.
    ~StandInTest() override { WebRequest::Shutdown(); }

    void Write(const char* name, const std::string& text) { Files::Replace(options.contentFolder / name, text); }

    // The old services must be gone before new ones open the same data folder and port, hence the
    // reset. References into the old ones, such as their faults, end here.
    void Start() {
        services.reset();
        base = services.emplace(options).BaseUrl();
    }

    // An address that begins with a slash is taken below base. Others are used whole, as the links
    // in the services' own answers are.
    Answer Ask(const std::string& method, const std::string& address, const std::string& body = "") {
        WebRequest request(address.starts_with('/') ? base + address : address, method);
        request.SetHeader("Authorization", authorization);
        request.upload = body;
        request.timeout = patience;
        request.Send();
        request.Wait();
        return {int(request.ResponseCode()), request.Body()};
    }

    Answer Get(const std::string& address) { return Ask("GET", address); }

    // With an id in replaces, that outfit is overwritten and keeps its id; without one a new
    // outfit is added.
    Answer Add(const json& outfit, const char* setActive = "false", const std::string& replaces = "") {
        json body{{"SetActive", setActive}, {"OutfitDraft", outfit}};
        if (!replaces.empty()) body["OutfitId"] = replaces;
        return Ask("POST", "/inventory/AddOutfit", body.dump());
    }

    // The content's presets come first and the user's outfits after them. With the one preset
    // written above, index 1 is the first outfit that a test adds.
    json Outfits() { return Get("/inventory/GetUserOutfits").Json()["Outfits"]; }

    int patience = 30;  ///< Seconds that a request waits for its answer.
    Testing::TemporaryFolder folder;
    std::atomic<int> renders = 0;
    // Stands after the folder, whose path it uses, and before the services, so the callback and
    // its counter outlive them.
    ServiceOptions options{.dataFolder = folder.Path() / "data",
                           .contentFolder = folder.Path() / "service",
                           .token = "secret",
                           .renderThumbnail = [this](const std::string& outfit) -> std::optional<std::string> {
                               // The first call fails and later ones give the outfit's name as the
                               // picture, so a test can see which draft was drawn and how often.
                               if (++renders == 1) return std::nullopt;
                               return json::parse(outfit)["Name"];
                           }};
    std::optional<Services> services;
    std::string base;
    std::string authorization = "Bearer secret";
};

TEST_F(StandInTest, EveryAddressOfTheConfigurationLeadsToItsContentAndNoneFurther) {
    Start();
    std::map<std::string, std::string> at;
    // Without a version in the address the endpoints come in two named groups, with one they come
    // as a single list. Both are merged by name.
    const json grouped = Get(services->ConfigurationLink() + "/android").Json()["configuration"]["endpoints"];
    const json listed = Get(services->ConfigurationLink() + "/1/android").Json()["configuration"]["endpoints"];
    for (const json& list : {grouped["public"], grouped["privateinventory"], listed}) {
        for (const json& endpoint : list) at[endpoint["name"]] = endpoint["url"];
    }
    // The empty revision in "/7//android" must lead to AA and not to B, although AA comes before B
    // as text.
    const std::pair<std::string, const char*> files[] = {
        {at["connectome"], "connectome.json"},
        {at["bundlemanifest"] + "?platformRequest=android", "manifest.json"},
        {at["facialexpressions"] + "?request.id=expression_1&request.platform=android", "expressions/expression_1.zip"},
        {at["facialexpressions"] + "/Test/capecloth.2", "capes/capecloth.2.zip"},
        {at["bricks"] + "/7/B/android", "bricks/7/B.zip"},
        {at["bricks"] + "/7//android", "bricks/7/AA.zip"},
        {at["decorations"] + "/8/A/android", "decorations/8/A.zip"},
        {at["qorxservice"] + "/stickersheets/9?Revision=A&Platform=android", "stickersheets/9/A.zip"},
        {at["qorxservice"] + "/assetbundles/manifest", "manifest.xml"},
        {Get(at["GetAllItems"]).Json()["Items"][0]["Images"]["item"], "thumbnails/a.png"},
        {services->ProbeUrl(), "ok"},
    };
    for (const auto& [address, body] : files) EXPECT_EQ(Get(address).body, body) << address;
    EXPECT_EQ(Get(services->ConfigurationLink()).body, Get(services->ConfigurationLink() + "/android").body)
        << "The link that the services hand out leads to their configuration.";
    // Two days ago is 172,800 seconds before now, with ten minutes of slack.
    EXPECT_NEAR(Get(at["GetUnlockedItems"]).Json()[0]["UnlockDate"].get<double>(), std::time(nullptr) - 2 * 86400, 600);

    // All but the first and last name a file that does exist elsewhere in the content folder, such
    // as items.json, so a 404 shows that the path was refused and not merely empty.
    for (const char* path :
         {"/bricks/7/C/android", "/thumbnails/..%2Fitems.json", "/stickersheets/9?Revision=../../bricks/7/B",
          "/avatar/facialexpressions?request.id=../bricks/7/B", "/outfit-images/..%2Finventory.sqlite"}) {
        EXPECT_EQ(Get(path).code, 404) << path;
    }
}

TEST_F(StandInTest, TheCatalogueCountsAsChangedOnlyWhenItOrItsAddressesHave) {
    const auto lastChange = [&] { return Get("/avatar/backendchanges").Json()["LastItemsUpdate"].get<std::int64_t>(); };
    Start();
    const std::string direct = base;
    const std::int64_t first = lastChange();
    Start();
    // A restart alone is no change.
    EXPECT_EQ(lastChange(), first);

    options.publicUrl = "https://proxy.test/avatars/";
    Start();
    // Requests must go to the port itself, as nothing answers at the public address. The first
    // run's address still holds because a restart takes the same port.
    base = direct;
    EXPECT_GT(lastChange(), first);
    EXPECT_EQ(services->ConfigurationLink(), "https://proxy.test/avatars/appconfig");
    EXPECT_THAT(Get("/avatar/GetAllItems").body, testing::HasSubstr("https://proxy.test/avatars/thumbnails/a.png"));

    // A document that changes while the services run is served as it is now, and counts as changed.
    const std::int64_t beforeEdit = lastChange();
    Write("items.json", json{{"Items", json::array()}, {"Edited", "{service}/x"}}.dump());
    EXPECT_THAT(Get("/avatar/GetAllItems").body, testing::HasSubstr("https://proxy.test/avatars/x"));
    EXPECT_GT(lastChange(), beforeEdit);

    // The services of the last Start still hold this port, so a second set must fail to start.
    options.port = std::stoi(direct.substr(direct.rfind(':') + 1));
    EXPECT_THROW(Services{options}, std::runtime_error) << "The port is taken.";
}

TEST_F(StandInTest, TakeThePortOfTheirLastRunWhenGivenNone) {
    const auto portOf = [](const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); };
    Start();
    const int first = portOf(base);
    // Another port that is free.
    ServiceOptions elsewhere = options;
    // A data folder of its own keeps this run from overwriting the port remembered in the first.
    elsewhere.dataFolder = folder.Path() / "elsewhere";
    // The temporary services end with this statement and free their port. Until then the first
    // ones still hold theirs, so the two numbers differ.
    const int other = portOf(std::optional<Services>(elsewhere)->BaseUrl());
    ASSERT_NE(other, first);

    services.reset();
    Start();
    EXPECT_EQ(portOf(base), first);
    options.port = other;
    Start();
    EXPECT_EQ(portOf(base), other);
    // Zero means that no port is given, so the remembered one is used.
    options.port = 0;
    Start();
    EXPECT_EQ(portOf(base), other) << "The port given last time is kept.";
}

TEST_F(StandInTest, KeepsReplacesAndDeletesOutfits) {
    Start();
    EXPECT_EQ(Get("/inventory/GetProfileOutfit").body, "");
    const std::string id = Add(Outfit(), "true").Json()["Id"];
    EXPECT_EQ(Get("/inventory/GetProfileOutfit").Json()["Id"], id);
    // The stored draft is put in one form: the SubslotId "1" has become the number 1, and an empty
    // Item list is added.
    EXPECT_EQ(Outfits()[1]["OutfitDraft"]["Item"]["Item"][2],
              R"({"Slot": "HandAccessory", "ItemId": "won", "SubslotId": 1, "Item": []})"_json);

    const std::string picture = Outfits()[1]["Images"]["avatarbuilderoutfit"];
    // The failed rendering is answered with the placeholder, which is not kept: the next request
    // draws again.
    EXPECT_EQ(Get(picture).body, "assets/NewOutfitTransparentBackground.png") << "The first rendering fails.";
    EXPECT_EQ(Get(picture).body, "Mine");
    Start();
    EXPECT_EQ(Get(picture).body, "Mine");
    // Two calls, the failed one and the good one. The picture after the restart came from the data
    // folder.
    EXPECT_EQ(renders, 2);

    json renamed = Outfits()[1]["OutfitDraft"];
    // Quotes and SQL in a name must be stored as plain text and come back unchanged.
    renamed["Name"] = "'); DROP TABLE outfits; --";
    EXPECT_EQ(Add(renamed, "false", id).Json()["Id"], id);
    // The picture's address stays the same, but replacing the outfit has it drawn anew.
    EXPECT_EQ(renamed["Name"], Get(picture).body);
    const json share{{"Culture", "en-us"}, {"Params", "wave"}, {"OutfitDraft", renamed}};
    EXPECT_EQ(Ask("POST", "/inventory/ShareAvatar", share.dump()).code, 200);
    // Still the preset and one outfit, so sharing stores nothing.
    EXPECT_EQ(Outfits().size(), 2u);

    // Deleting an outfit that is already gone succeeds too, so a repeated request does no harm.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Ask("DELETE", "/inventory/DeleteOutfit/" + id).code, 200);
    EXPECT_EQ(Outfits().size(), 1u);
    // Deleting the profile outfit leaves no profile outfit.
    EXPECT_EQ(Get("/inventory/GetProfileOutfit").body, "");
    EXPECT_EQ(Ask("POST", "/inventory/SetProfileOutfit", json{{"OutfitId", id}}.dump()).code, 404);
    EXPECT_EQ(Ask("POST", "/inventory/SetProfileOutfit", R"({"OutfitId": "preset"})").code, 200);
}

TEST_F(StandInTest, RefusesBadOutfitsChangesToPresetsAndStrangers) {
    Start();
    // One change each to a draft that is valid otherwise. Slot "Legs" in place of "Head" makes two
    // items share a slot, and "locked" exists but is not unlocked for the user.
    const std::pair<const char*, json> changes[] = {
        {"/Type", "Puppet"},
        {"/SkinMaterial", "red"},
        {"/Name", 5},
        {"/Item", nullptr},
        {"/Item/Item", json::array()},
        {"/Item/Item/0/Slot", "Legs"},
        {"/Item/Item/2/ItemId", "locked"},
        {"/Item/Item/2/ItemId", "unknown"},
        {"/Item/Item/2/SubslotId", -1},
    };
    for (const auto& [path, value] : changes) {
        const json patch{{{"op", "replace"}, {"path", path}, {"value", value}}};
        EXPECT_EQ(Add(Outfit(patch.dump())).code, 400) << path;
    }
    // The last body opens 100,000 arrays and closes none, so parsing must cope with deep nesting.
    for (const std::string& body : {std::string("{}"), std::string("["), "{\"a\":" + std::string(100'000, '[')}) {
        EXPECT_EQ(Ask("POST", "/inventory/AddOutfit", body).code, 400);
    }
    // The preset's id is "preset": capitals don't get round the rule that presets stay as they
    // are.
    EXPECT_EQ(Add(Outfit(), "false", "PRESET").code, 403);
    EXPECT_EQ(Ask("DELETE", "/inventory/DeleteOutfit/preset").code, 403);

    for (const char* wrong : {"Bearer secreT", "Bearer", "secret"}) {
        authorization = wrong;
        EXPECT_EQ(Add(Outfit()).code, 401);
        // %69 is the letter i, so the token must be asked for by the decoded path.
        EXPECT_EQ(Get("/%69nventory/GetUserOutfits").code, 401);
    }
    authorization = "Bearer secret";
    EXPECT_EQ(Outfits().size(), 1u);
}

TEST_F(StandInTest, AFaultLastsForItsCountAndChangesNothing) {
    Start();
    for (const char* how : {"503", "drop", "truncate", "garbage"}) {
        services->GetFaults().Add("AddOutfit", Fault::Parse(how).value(), 2);
        // An empty body isn't JSON either, so this holds for a dropped connection as well as for
        // garbage.
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(json::accept(Add(Outfit()).body)) << how;
    }
    EXPECT_EQ(Outfits().size(), 1u);
    // Each fault was added for two requests and both are used up, so the next one is answered
    // normally.
    EXPECT_EQ(Add(Outfit()).code, 200);
    for (const char* how :
         {"", "99", "500x", "explode", "stored-", "stored-stored-drop", "Stored-drop", "stored-late"}) {
        EXPECT_FALSE(Fault::Parse(how)) << how;
    }
}

TEST_F(StandInTest, AFaultAfterTheWorkCostsOnlyTheAnswer) {
    Start();
    std::size_t stored = Outfits().size();
    for (const char* how : {"stored-503", "stored-200", "stored-drop", "stored-truncate", "stored-garbage"}) {
        services->GetFaults().Add("AddOutfit", Fault::Parse(how).value(), 1);
        EXPECT_FALSE(json::accept(Add(Outfit()).body)) << how;
        // The outfit is stored although its answer was lost, so the count grows by one for each
        // fault.
        EXPECT_EQ(Outfits().size(), ++stored) << how;
    }
    const std::string id = Outfits().back().at("Id");
    services->GetFaults().Add("DeleteOutfit", Fault::Parse("stored-drop").value(), 1);
    EXPECT_NE(Ask("DELETE", "/inventory/DeleteOutfit/" + id).code, 200);
    EXPECT_EQ(Outfits().size(), --stored);
}

TEST_F(StandInTest, ALateWriteIsCarriedOutOnlyOnceTheFaultsAreCleared) {
    Start();
    const std::size_t stored = Outfits().size();
    services->GetFaults().Add("AddOutfit", Fault::Parse("late").value(), 1);
    // The write is held back, so the client gives up after a second and gets code 0.
    patience = 1;
    EXPECT_EQ(Add(Outfit()).code, 0);
    patience = 30;
    EXPECT_EQ(Outfits().size(), stored);
    // Clearing the faults lets the held write through, although its client has long gone.
    services->GetFaults().Clear();
    EXPECT_EQ(Outfits().size(), stored + 1);
}

TEST_F(StandInTest, AnAnsweredWriteSurvivesBeingKilled) {
    // Forks before any services run, since only the calling thread lives on in a child. The child
    // starts its own on the same data folder.
    const pid_t child = fork();
    if (child == 0) {
        Start();
        Add(Outfit(), "true");
        // SIGKILL can't be caught, so no destructor runs in the child: nothing is flushed late,
        // and the shared folder is not removed.
        raise(SIGKILL);
    }
    // The child must be gone before the parent opens the same data folder.
    waitpid(child, nullptr, 0);
    Start();
    EXPECT_EQ(Outfits().at(1)["Id"], Get("/inventory/GetProfileOutfit").Json()["Id"]);
}

TEST_F(StandInTest, WithTheBakedContentAnyPresetCanBeKeptAndIsDrawnByTheContentTool) {
    // An empty content folder makes the services use the baked content.
    options.contentFolder.clear();
    // The content tool beside the program, given the time that a sanitized build on a busy machine may need.
    const auto baked = Folders::BesideProgram({}).applicationData;
    options.renderThumbnail = RenderWithContentTool(baked / "../bin/avatar-content", std::chrono::seconds(300));
    Start();
    const json presets = Outfits();
    ASSERT_FALSE(presets.empty());
    for (const json& preset : presets) EXPECT_EQ(Add(preset["OutfitDraft"]).code, 200) << preset["OutfitDraft"]["Name"];

    const auto pictureOf = [&](const json& outfit) {
        // Decoded, so that the pixels are compared and not the encoded bytes.
        return Image::Decode(Get(outfit["Images"]["avatarbuilderoutfit"]).body);
    };
    // The last outfit kept is a copy of the last preset, so both must give the same picture.
    const auto drawn = pictureOf(Outfits().back());
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn == pictureOf(presets.back()));
}

}  // namespace
}  // namespace StandIn
