#include <nlohmann/json.hpp>

#include <chrono>
#include <set>
#include <thread>

#include "assets/bundles/decoration_assets.h"
#include "assets/entities/request_operator.h"
#include "avatar/fitting_test.h"
#include "engine/core/clock.h"
#include "engine/net/web_request.h"
#include "frame/utils/text.h"
#include "support/test_server.h"

namespace {

using namespace Fitting;
using Code = AvatarErrorLoadCode;
using nlohmann::json;

// Holds no room of its own, unlike FittingTest, so a test can set up faults, cache files and
// routes before the first start.
struct StartUp : Testing::ServicesTest {
    /// As a new process would. The number of items in the catalogue, or -1 when the attempt failed.
    int Launch() {
        // The room lives only for this call, so the next launch has to begin with a new one and
        // with what the cache folder holds.
        FittingRoom room(services.ConfigurationLink());
        int results = 0;
        // The counter is attached before Start, or a result reported during Start would be missed.
        room.configuration->FinishInitialize.Add([&](bool) { ++results; });
        const bool success = room.Start();
        // Three more frames give a second report time to turn up; the count then catches a missing
        // result as well as a doubled one.
        Step(3);
        EXPECT_EQ(results, 1);
        // The size is taken while the room still exists. A failure gives -1, which cannot be
        // confused with a start that succeeded with an empty catalogue, 0.
        return success ? int(ItemStorage::AllItems.size()) : -1;
    }
    std::filesystem::path CacheFile(const char* name) const { return dataFolder.Path() / "LaunchCache" / name; }
    /// The cached item list cut to one item, which the services no longer have.
    json CachedStaleItem() const {
        // value() throws when there is nothing to read, so a launch must have filled the cache
        // before this is called.
        json cached = json::parse(Files::Read(CacheFile("items.json")).value());
        // The one record left is genuine apart from its id, so it imports like any other. A
        // catalogue of exactly one item then shows that the cached list was used, and the full
        // count that it was not.
        cached["Items"] = json::array({cached["Items"].at(0)});
        cached["Items"][0]["AvatarItem"]["itemID"] = "stale-item";
        return cached;
    }
};

// Five answers, each bad in three ways, make 15 failed starts in a row, followed by one that has
// to work.
TEST_F(StartUp, AnyBadAnswerFailsOnceAndSpoilsNoLaterStart) {
    for (const char* address : {"appconfig", "backendchanges", "connectome", "GetAllItems", "manifest"}) {
        for (const char* how : {"500", "garbage", "truncate"}) {
            Fail(address, how);
            EXPECT_EQ(Launch(), -1) << address << ' ' << how;
            // Cleared in each round, so that a failure can be put down to a single fault and the
            // last launch meets none.
            services.GetFaults().Clear();
        }
    }
    // In most rounds the item list itself is not the bad answer, yet a failed start must not leave
    // one behind for a later start to pick up.
    EXPECT_FALSE(std::filesystem::exists(CacheFile("items.json")));
    EXPECT_GT(Launch(), 50);
}

// The first launch fills the cache that all the later ones rely on, and its count is the measure
// for them.
TEST_F(StartUp, FreshCacheNeedsNoDownloadAndADamagedOneIsFetchedAgain) {
    const int count = Launch();
    // With the item list refused by the services, the next start can get its full count only from
    // the cache.
    Fail("GetAllItems", "500");
    EXPECT_EQ(Launch(), count);
    services.GetFaults().Clear();

    // Four files with three kinds of damage each make 12 starts, and each must end with the full
    // catalogue.
    for (const char* name : {"items.json", "connectome.json", "androidManifest.json", "creationtimeandroid.json"}) {
        const Bytes whole = Files::Read(CacheFile(name)).value();
        // Half a file and an empty one are not readable JSON. "[7]" is, but it is an array where
        // an object belongs, so a check of the syntax alone would let it through.
        for (const Bytes& damaged : {whole.substr(0, whole.size() / 2), Bytes(), Bytes("[7]")}) {
            Files::Replace(CacheFile(name), damaged);
            EXPECT_EQ(Launch(), count) << name;
            // A download still under way could write its file after the next round has put the
            // damaged one there, and the round would then test nothing.
            ASSERT_TRUE(StepUntil([] { return WebRequest::InFlight() == 0; }));
        }
        // The whole file goes back before the next name has its turn, so only one file is damaged
        // at a time.
        Files::Replace(CacheFile(name), whole);
    }
}

// The first launch writes the manifest that is altered below, so it has to succeed before anything
// can be read from the cache.
TEST_F(StartUp, AManifestAlteredOnItsWayCostsNoStart) {
    ASSERT_GT(Launch(), 50);
    // The launch cache keeps a manifest that was altered on its way. It vouches for none of the genuine bundles: it
    // gives the bricks checksums that no bundle has, and the prints those of damaged copies.
    json altered = json::parse(Files::Read(CacheFile("androidManifest.json")).value());
    for (json& entry : altered["bricks"]) entry["checksum"] = std::string(32, '0');
    for (json& entry : altered["decorations"]) {
        // dump() writes a number bare, so id 12 with revision "a" gives 12/a.zip. A string id
        // would keep its quotes and lead to no file.
        const Bytes genuine = Files::Read(Paths().applicationData / "service/decorations" / entry["id"].dump() /
                                          (entry["revision"].get<std::string>() + ".zip"))
                                  .value();
        // A checksum over the first half matches a download cut off there and refuses the genuine
        // bundle, the reverse of what a manifest is for.
        entry["checksum"] = Hash128::Of(genuine.substr(0, genuine.size() / 2)).ToString();
    }
    // Only the manifest is exchanged. The creation times stay as the launch wrote them, so its age
    // gives the next start no reason to fetch it again.
    Files::Replace(CacheFile("androidManifest.json"), altered.dump());
    // Orders the first preset and keeps only the code, since these tests ask whether a figure can
    // be built and not what it looks like.
    const auto figure = [](const FittingRoom& room) { return room.Order(room.Presets().at(0)).code; };
    {
        // The inner scope ends this room before the second start, which therefore has to rely on
        // the cache file again.
        FittingRoom room(services.ConfigurationLink());
        ASSERT_TRUE(room.Start());
        // Each bundle that it refuses is asked for again once the manifest has been fetched again, in this start.
        EXPECT_EQ(figure(room), Code::None);
        // The warning shows that bundles really were refused on the way; without it the test would
        // also pass if checksums were not compared.
        EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(testing::HasSubstr("does not match its checksum")));
        ASSERT_TRUE(StepUntil([] { return WebRequest::InFlight() == 0; }));
    }
    // Parsed values are compared, so a mere change of layout does not count as a new manifest. A
    // failure prints the message and not two whole manifests, as EXPECT_NE would.
    EXPECT_FALSE(json::parse(Files::Read(CacheFile("androidManifest.json")).value()) == altered)
        << "the altered manifest stays in the launch cache";
    FittingRoom room(services.ConfigurationLink());
    ASSERT_TRUE(room.Start());
    EXPECT_EQ(figure(room), Code::None);
}

/// A configuration that sends the avatar service to `server` for the endpoints named, and to the services otherwise.
std::string Route(Testing::TestServer& server, const StandIn::Services& services, std::set<std::string> own) {
    // With own = {"backendchanges"}, that endpoint leads to the test server's /backendchanges and
    // the item list still to /avatar/GetAllItems of the services. The test has to serve each path
    // that it names in own.
    json endpoints = json::array();
    for (const std::string name :
         {"GetAllItems", "connectome", "bundlemanifest", "backendchanges", "facialexpressions"})
        endpoints.push_back(
            {{"name", name},
             {"url", own.contains(name) ? server.Url("/" + name) : services.BaseUrl() + "/avatar/" + name}});
    // The bundle folders lie outside /avatar and lead to the services in every case; naming them
    // in own changes nothing.
    for (const std::string name : {"bricks", "decorations"})
        endpoints.push_back({{"name", name}, {"url", services.BaseUrl() + "/" + name}});
    // The document is served under /appconfig/android, but the link returned ends at /appconfig:
    // the platform's part is added by whoever follows the link.
    server.Serve("/appconfig/android", json{{"configuration", {{"endpoints", {{"public", endpoints}}}}}}.dump());
    return server.Url("/appconfig");
}

// Times are in Unix seconds. The same three keys make up both the answer of backendchanges and the
// stamps in creationtimeandroid.json, so the tests use this for either.
json Changes(std::int64_t manifest, std::int64_t connectome, std::int64_t items) {
    return {{"LastManifestUpdate", manifest}, {"LastFieldConnectomeUpdate", connectome}, {"LastItemsUpdate", items}};
}

// No launch comes first, so the cache has no item list, and one found there at the end could only
// come from a download.
TEST_F(StartUp, TheShippedCatalogueWorksWheneverTheServicesHaveNothingNewer) {
    // The services' own catalogue, but change times as a backend gives them soon after a release.
    Testing::TestServer server;
    const std::string link = Route(server, services, {"backendchanges"});
    // Times of 0 and 1 are older than any release, and "{}" names no time at all; none of the
    // three may set off a download of the list.
    for (const std::string& changes : {Changes(0, 0, 0).dump(), Changes(1, 1, 1).dump(), std::string("{}")}) {
        server.Serve("/backendchanges", changes);
        FittingRoom room(link);
        // Set before Start, because the items are imported during the start and take their options
        // from the configuration then.
        room.configuration->IncludeItemThumbnails = true;
        ASSERT_TRUE(room.Start()) << changes;
        EXPECT_EQ(room.Order(room.BareOutfit(AvatarType::Puppet)).code, Code::None) << changes;
        // Any item will do, and the map's first is the nearest at hand; the import has to have
        // left at least one.
        const ItemDraftPtr item = ItemStorage::AllItems.begin()->second;
        ASSERT_TRUE(FittingRoom::Load(item)) << changes;
        EXPECT_THAT(item->Thumbnail()->Args.FullUrl, testing::StartsWith(services.BaseUrl() + "/thumbnails/"));
    }
    EXPECT_FALSE(std::filesystem::exists(CacheFile("items.json"))) << "The shipped catalogue was not the one used.";
}

// The launch leaves valid stamps and supplies the full count. It must exceed 1, or the two
// outcomes below could not be told apart.
TEST_F(StartUp, TheCachedItemListIsReadAheadButEntersTheCatalogueOnlyWhenTheChangeRecordFindsItFresh) {
    const int count = Launch();
    ASSERT_GT(count, 1);
    const json cached = CachedStaleItem();

    Testing::TestServer server;
    const std::string link = Route(server, services, {"backendchanges"});
    // An hour ahead of the clock is later than any stamp that the launch can have written, so the
    // cached list counts as outdated.
    const std::int64_t later = Time::UnixSeconds() + 3600;
    // A change in the future must bring the full list and drop the stale item. A change at 0
    // leaves the cached list fresh, so the catalogue holds that single item.
    for (const auto& [changes, expected] : {std::pair{Changes(0, 0, later), count}, std::pair{Changes(0, 0, 0), 1}}) {
        // Written anew in each round, as the first one downloads the full list and may have put it
        // in this place.
        Files::Replace(CacheFile("items.json"), cached.dump());
        server.Serve("/backendchanges", changes.dump());
        FittingRoom room(link);
        ASSERT_TRUE(room.Start()) << changes;
        EXPECT_EQ(int(ItemStorage::AllItems.size()), expected) << changes;
        EXPECT_EQ(ItemStorage::GetItemDraft("stale-item") != nullptr, expected == 1) << changes;
        // Requests of this round have to end before the next one replaces the cached list.
        ASSERT_TRUE(StepUntil([] { return WebRequest::InFlight() == 0; }));
    }
}

TEST_F(StartUp, AStampLaterThanTheClockCountsAsStale) {
    const int count = Launch();
    ASSERT_GT(count, 1);
    // A start with the device's clock in 2040 stamped the cache. The clock is right again, and the catalogue changed on
    // the server an hour ago; the cached list has one item that the services no longer have.
    Files::Replace(CacheFile("items.json"), CachedStaleItem().dump());
    // 25567 days of 86400 seconds after the start of 1970, which is the beginning of 2040. The
    // value is above 2147483647 and needs 64 bits.
    constexpr std::int64_t in2040 = 2208988800;
    Files::Replace(CacheFile("creationtimeandroid.json"), Changes(in2040, in2040, in2040).dump());
    Testing::TestServer server;
    const std::string link = Route(server, services, {"backendchanges"});
    // An hour ago is earlier than the stamp of 2040, so comparing these two alone would call the
    // cache fresh. Only a comparison of the stamp with the clock shows that it cannot be trusted.
    const std::int64_t anHourAgo = Time::UnixSeconds() - 3600;
    server.Serve("/backendchanges", Changes(anHourAgo, anHourAgo, anHourAgo).dump());
    // Reads the file again at each call, so it can be polled while a download is still to be
    // filed.
    const auto stamps = [&] { return json::parse(Files::Read(CacheFile("creationtimeandroid.json")).value()); };
    {
        FittingRoom room(link);
        ASSERT_TRUE(room.Start());
        EXPECT_EQ(int(ItemStorage::AllItems.size()), count);
        EXPECT_FALSE(ItemStorage::GetItemDraft("stale-item"));
        ASSERT_TRUE(StepUntil([] { return WebRequest::InFlight() == 0; }));
        // Everything was fetched in one start, so the stamps agree, and none may lie ahead of the
        // clock as the old ones did.
        EXPECT_EQ(stamps()["LastItemsUpdate"], stamps()["LastManifestUpdate"]);
        EXPECT_LE(stamps()["LastItemsUpdate"].get<std::int64_t>(), Time::UnixSeconds());
    }

    // A connectome stamped ahead is fetched again in the background, while the fresh item list is imported at once.
    json ahead = stamps();
    // Only the connectome's stamp is moved. The other two remain those of the start above and are
    // later than the changes of an hour ago.
    ahead["LastFieldConnectomeUpdate"] = in2040;
    Files::Replace(CacheFile("creationtimeandroid.json"), ahead.dump());
    FittingRoom room(link);
    ASSERT_TRUE(room.Start());
    EXPECT_EQ(int(ItemStorage::AllItems.size()), count);
    // The start does not wait for this download, so the new stamp appears some frames later.
    EXPECT_TRUE(StepUntil([&] { return stamps()["LastFieldConnectomeUpdate"].get<std::int64_t>() < in2040; }));
    // An unchanged stamp shows that the item list was not fetched a second time along with the
    // connectome.
    EXPECT_EQ(stamps()["LastItemsUpdate"], ahead["LastItemsUpdate"]);
}

TEST_F(StartUp, ANewerConnectomeReachesTheCacheWhateverStopsTheDownloadsMeanwhile) {
    ASSERT_GT(Launch(), 50);
    const Bytes cached = Files::Read(CacheFile("connectome.json")).value();
    // The same content with an indent of two has other bytes, so the service can use it while a
    // comparison of the file tells which version was stored.
    const std::string newer = json::parse(cached).dump(2);
    Testing::TestServer server;
    const std::string link = Route(server, services, {"backendchanges", "connectome"});
    // Only the connectome is newer. Its time lies 1000 seconds ahead, so a stamp written by one
    // round is still older than the change in the next.
    server.Serve("/backendchanges", Changes(1, Time::UnixSeconds() + 1000, 1).dump());
    server.Serve("/connectome", newer);

    // The wardrobe stops the first two tiers whenever the focus moves, and the item editor all of them.
    for (const std::vector<int>& stopped : {std::vector{1, 2}, std::vector<int>()}) {
        // The old bytes go back first, or the second round would find the result of the first and
        // pass at once.
        Files::Replace(CacheFile("connectome.json"), cached);
        // A stalled answer keeps the download open, so that StopDownloads meets it halfway and not
        // before or after.
        server.Fail("/connectome", "stall");
        FittingRoom room(link);
        ASSERT_TRUE(room.Start());
        // Thirty frames let the background request get under way before it is stopped.
        Step(30);
        RequestOperator::Instance().StopDownloads(stopped);
        // The server recovers only after the stop, so the connectome can arrive only if the
        // stopped download is taken up again or carried on.
        server.Recover();
        EXPECT_TRUE(StepUntil([&] { return Files::Read(CacheFile("connectome.json")) == newer; })) << stopped.size();
    }

    // Valid JSON of the wrong shape: the download succeeds and the reading must fail. The start
    // itself still works with the cached connectome.
    server.Serve("/connectome", "[7]");
    FittingRoom room(link);
    ASSERT_TRUE(room.Start());
    // The request has to be over, and two more frames pass for its answer to be handled, before
    // the log and the file can be judged.
    ASSERT_TRUE(StepUntil([] { return RequestOperator::PendingEntities() == 0; }));
    Step(2);
    EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(testing::HasSubstr("A newer connectome cannot be read")));
    EXPECT_TRUE(Files::Read(CacheFile("connectome.json")) == newer) << "The unreadable one took its place.";
}

using Catalogue = Testing::FittingTest;

// Read from the services' own data and not from the cache, so it does not depend on a launch. Each
// call parses anew and gives a copy that the caller may change.
json FirstRecord() {
    return json::parse(Files::Read(Paths().applicationData / "service/items.json").value())["Items"][0];
}

TEST_F(Catalogue, ItemIsSupportedOnlyWithAReadableVersionAndAModel) {
    const std::string bldx = FirstRecord()["AvatarItem"]["Bldx"]["bldx"];
    const std::string future = R"(<BLDX versionMajor="9" versionMinor="0"/>)";
    // Three parts are read and four are not, 1.1 is beyond what is supported and "soon" is no
    // version. The last case has a good version, so only its model can be the cause.
    const std::tuple<const char*, std::string, bool> cases[] = {{"1.0.0", bldx, true},
                                                                {"1.0.0.0", bldx, false},
                                                                {"1.1", bldx, false},
                                                                {"soon", bldx, false},
                                                                {"1.0", future, false}};
    for (const auto& [version, model, supported] : cases) {
        json record = FirstRecord();
        record["AvatarItem"]["Meta"]["MinZadaviVIZVersion"] = version;
        record["AvatarItem"]["Bldx"]["bldx"] = model;
        // An unsupported item still yields a draft with the flag off; the result is dereferenced
        // without a check in all five cases.
        EXPECT_EQ(ItemStorage::ProcessItemToken(BackendAvatarItem::FromJson(record), {})->Supported, supported)
            << version;
    }
    // Writing a record and reading it back keeps the model except for white space around it, hence
    // the trimmed text on the other side.
    const std::string text = AvatarItemJsonModel::ToJson(BackendAvatarItem::FromJson(FirstRecord()));
    EXPECT_EQ(AvatarItemJsonModel::FromJson(text).AvatarItem.Bldx.bldx, PLIX::Utils::Trim(bldx));
}

TEST_F(Catalogue, ItemKeepsItsIdStandsOnceWhateverItsCaseAndIsNewForAWeek) {
    json record = FirstRecord();
    record["AvatarItem"]["itemID"] = "LOUD-ID";
    // The type is in lower case here and "false" is a string, not a boolean; the item must be
    // counted among the capes all the same.
    record["AvatarItem"]["Meta"].update({{"Public", "false"}, {"ItemType", "cape"}});
    const int capes = ItemStorage::GetCountForDraftType(ItemType::Cape);
    // The limit is 604800 seconds. Eight days are 691200, so the item is no longer new; six are
    // 518400, so it is. The second import must replace the first: the count stays at capes + 1.
    for (const int daysAgo : {8, 6}) {
        ItemStorage::ImportFullItemList(json{{"Items", {record}}}.dump(), {});
        ItemStorage::ReadUnlockedItems(
            json::array({{{"ItemId", "Loud-Id"}, {"UnlockDate", Time::UnixSeconds() - daysAgo * 86400}}}).dump());
        EXPECT_EQ(ItemStorage::GetCountForDraftType(ItemType::Cape), capes + 1);
        EXPECT_EQ(ItemStorage::IsNewItemForUser(*ItemStorage::GetItemDraft("loud-id")), daysAgo < 7);
    }
    ItemStorage::SetItemAsViewedForUser(*ItemStorage::GetItemDraft("loud-id"));
    EXPECT_FALSE(ItemStorage::IsNewItemForUser(*ItemStorage::GetItemDraft("loud-id")));
    // The flag is filed as earlier versions filed it.
    EXPECT_THAT(ItemStorage::GetUnlockItemKeyForUser(*ItemStorage::GetItemDraft("loud-id")),
                testing::StartsWith("unlockedItem_loud-id_userID_"));

    // An outfit that names the item in another case finds it, and is written back with the catalogue's id.
    EXPECT_EQ(ItemStorage::GetItemDraft("loud-id")->GUID, "LOUD-ID");
    // One more spelling of the id. The draft found must be the very object in the catalogue, since
    // pointers are compared below.
    const OutfitDraft outfit(ItemStorage::AssetProvider, "Outfit-1",
                             R"({"Name": "N", "Type": "Brickling", "Item": {"Slot": "Cape", "ItemId": "Loud-ID"}})");
    EXPECT_EQ(outfit.GetItemDrafts(), std::vector{ItemStorage::GetItemDraft("LOUD-ID")});
    EXPECT_THAT(outfit.GenerateOutfitJsonFromItemInfoHierarchy(), testing::HasSubstr(R"("ItemId":"LOUD-ID")"));
}

TEST_F(Catalogue, AnItemListReadOnTheWorkersEntersWholeOrNotAtAll) {
    // Drafts can be made by the final import, on the workers together with the parsing, or on the
    // workers in a second step. The result has to be the same.
    enum class Drafted { ByTheImport, WithTheReading, AfterTheReading };
    const ItemImportOptions options{.IncludeItemThumbnails = true};
    const auto read = [&](std::string list, Drafted drafted) {
        // Polls until the reading is ready and looks into the catalogue each time, so that an item
        // entering too soon is noticed.
        const auto wait = [](const ItemListReading& reading) {
            for (; !reading.Ready(); std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
                EXPECT_FALSE(ItemStorage::GetItemDraft("aside-0")) << "A part of the list reached the catalogue early.";
            }
        };
        // Options given here have the drafts made with the reading; nullopt leaves it at parsing.
        // The reading shares ownership of the text, so the caller need not keep it.
        const auto reading =
            ItemStorage::ReadItemListAside(std::make_shared<const std::string>(std::move(list)),
                                           drafted == Drafted::WithTheReading ? std::optional(options) : std::nullopt);
        wait(*reading);
        if (drafted == Drafted::AfterTheReading) {
            ItemStorage::DraftAside(reading, options);
            wait(*reading);
        }
        // Nothing enters the catalogue before this call. Bad input is reported here as well, or by
        // Take, as an exception on the calling thread.
        ItemStorage::ImportFullItemList(reading->Take(), options);
    };
    json items = json::array();
    for (int i = 0; i < 40; ++i) {
        json record = FirstRecord();
        record["AvatarItem"]["itemID"] = "aside-" + std::to_string(i);
        items.push_back(std::move(record));
    }
    // Item 7 has a model that cannot be read, so it enters as unsupported. Item 11 has an unknown
    // type and is left out, which makes 39 of 40.
    items[7]["AvatarItem"]["Bldx"]["bldx"] = R"(<BLDX versionMajor="9" versionMinor="0"/>)";
    items[11]["AvatarItem"]["Meta"]["ItemType"] = "Wings";

    // Its brackets match, so the last element is found, but it is no JSON.
    std::string broken = json{{"Items", items}}.dump();
    // The last ']' closes the Items array, so the insertion becomes element 41. The comma before
    // its closing brace is what breaks it.
    broken.insert(broken.rfind(']'), R"(, {"AvatarItem": {},})");
    // A placement whose id does not fit fails the import wherever the drafts are made.
    json unfit = items;
    // 99999999999 is larger than a 32-bit integer can hold. It sits in element 20, so items before
    // it were fine and must still not enter.
    unfit[20]["AvatarItem"]["ItemConnectome"][0]["SubField"][0]["ID"] = "99999999999";
    for (const Drafted drafted : {Drafted::ByTheImport, Drafted::WithTheReading, Drafted::AfterTheReading}) {
        EXPECT_THROW(read(broken, drafted), PLIX::FormatError) << int(drafted);
        EXPECT_THROW(read(json{{"Items", unfit}}.dump(), drafted), PLIX::FormatError) << int(drafted);
        EXPECT_FALSE(ItemStorage::GetItemDraft("aside-0")) << int(drafted);
    }

    // A list of another shape is read in one piece, with the same result.
    for (const Drafted drafted : {Drafted::ByTheImport, Drafted::WithTheReading, Drafted::AfterTheReading}) {
        for (const json& list : {json{{"Items", items}}, json{{"Items", items}, {"More", 1}}}) {
            // Emptied first, so that the 39 counted are those of this list and not left from the
            // round before.
            ItemStorage::ClearItemMap();
            read(list.dump(), drafted);
            EXPECT_EQ(ItemStorage::AllItems.size(), 39u) << int(drafted);
            EXPECT_FALSE(ItemStorage::GetItemDraft("aside-11")) << int(drafted);
            for (int i = 0; i < 40; ++i) {
                if (i == 11) continue;
                const ItemDraftPtr draft = ItemStorage::GetItemDraft("aside-" + std::to_string(i));
                ASSERT_TRUE(draft) << i;
                EXPECT_EQ(draft->Supported, i != 7) << i;
                EXPECT_EQ(draft->Model != nullptr, i != 7) << i;
                EXPECT_TRUE(draft->IncludeThumbnail) << i;
                EXPECT_EQ(draft->ImagePath, items[i]["Images"]["item"].get<std::string>()) << i;
            }
        }
    }
    EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(testing::HasSubstr("BLDX version is not supported")));
    EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(testing::HasSubstr("Unidentified ItemType")));
}

TEST(OutfitJson, HasItsKeysInOrderInEachForm) {
    const BackendOutfitDraft outfit{"N", "Puppet", "651",
                                    BackendOutfitItem{"Torso", "t", 0, {{"HandAccessory", "h", 1}}}};
    // Subslot 0 is left out and 1 is written as a string. The text ends with the brace that closes
    // the outfit, so the wrapped form needs just one more.
    const std::string item =
        R"("Item":{"Slot":"Torso","ItemId":"t","Item":[{"Slot":"HandAccessory","ItemId":"h","SubslotId":"1"}]}})";
    EXPECT_EQ(outfit.ToOutfitObject(), R"({"Name":"N","Theme":"default","Type":"Puppet","SkinMaterial":"651",)" + item);
    EXPECT_EQ(outfit.ToWrappedObject(),
              R"({"OutfitDraft":{"Name":"N","Type":"Puppet","SkinMaterial":"651",)" + item + "}");
    // The typed form differs: subslots are numbers, 0 is written too, and an item without children
    // has an empty list.
    EXPECT_THAT(
        outfit.ToTypedRecord(),
        testing::EndsWith(R"("SubslotId":0,"Item":[{"Slot":"HandAccessory","ItemId":"h","SubslotId":1,"Item":[]}]}})"));
}

using Orders = Testing::FittingTest;

// Each case spoils one thing in an outfit that is otherwise good, so the code can be traced to
// that change.
TEST_F(Orders, EachKindOfBadOutfitGetsItsCodeAndLeavesNothingBehind) {
    const BackendOutfitDraft good = room.BareOutfit(AvatarType::Brickling)->outfitDraftModel;
    const auto changed = [&](const std::function<void(BackendOutfitDraft&)>& change) {
        BackendOutfitDraft outfit = good;
        change(outfit);
        return outfit.ToOutfitObject();
    };
    // 100,000 levels, each opened by a brace and a bracket and closed again, so the text is well
    // formed. Reading it with one call per level could exhaust the stack; it must end as
    // Corrupted.
    std::string deep = R"({"Item":)";
    for (int i = 0; i < 100'000; ++i) deep += R"({"ItemId":"x","Item":[)";
    for (int i = 0; i < 100'000; ++i) deep += "]}";
    EXPECT_EQ(room.service->AvatarGenerator->MakeOutfit(deep + "}")->State, OutfitState::Corrupted);

    // An unknown id is a missing item. Subslot 9 and a figure short of its last part name only
    // known items, but do not fit together.
    const std::pair<std::string, Code> cases[] = {
        {"not JSON", Code::MissingItems},
        {changed([](auto& outfit) { outfit.Item->Item[0].ItemId = "gone"; }), Code::MissingItems},
        {changed([](auto& outfit) { outfit.Item->Item[0].SubslotId = 9; }), Code::InconsistentData},
        {changed([](auto& outfit) { outfit.Item->Item.pop_back(); }), Code::InconsistentData},
    };
    for (const auto& [text, code] : cases) {
        const auto figure = room.Order(room.service->AvatarGenerator->MakeOutfit(text));
        EXPECT_EQ(figure.code, code) << text;
        // A frame passes before the count, so that what the failed order dropped has had the
        // chance to go.
        Step();
        EXPECT_LE(SceneObject::Roots().size(), 2u) << "only the service and the request operator: " << text;
    }
}

TEST_F(Orders, FailedOrUnloadedOutfitCanBeOrderedAgain) {
    // The same draft object is ordered three times; a failure or an unloading that stuck to it
    // would spoil the later orders.
    const OutfitDraftPtr outfit = room.Presets().front();
    Fail("bricks", "500");
    EXPECT_EQ(room.Order(outfit).code, Code::BadDownload);
    services.GetFaults().Clear();
    // The first round follows the failed download, the second the destruction of a finished
    // figure.
    for (int i = 0; i < 2; ++i) {
        const auto [avatar, code] = room.Order(outfit);
        ASSERT_EQ(code, Code::None);
        avatar->DestroyAvatar();
    }
}

TEST_F(Orders, PrintsThatWentBackToTheirFilesAreBeingDecodedAgainWhenTheFigureIsBuilt) {
    // An outfit whose items all arrived some frames ago, so that their prints, never drawn, went back to their files,
    // or hold only the blocks that the GPU takes as they are. The frame that builds the figure draws it; it must not
    // have to decode them itself, one after the other.
    const auto prints = [](const OutfitDraft& outfit) {
        // A set, because items can share an asset, whose prints should be looked at once.
        std::set<std::shared_ptr<CompoundDecorationAsset>> assets;
        outfit.CollectConstituentEntities<CompoundDecorationAsset>(assets);
        std::vector<std::shared_ptr<Texture>> textures;
        for (const auto& asset : assets) std::ranges::copy(asset->Decorations, std::back_inserter(textures));
        return textures;
    };
    const OutfitDraftPtr outfit = room.Presets().front();
    // Downloads the outfit's items without building a figure, so nothing draws the prints yet.
    RequestOperator::Instance().ScheduleSingle(outfit, {}, 1);
    ASSERT_TRUE(StepUntil([&] { return !outfit->IsDownloading(); }));
    Step(5);
    // An outfit without prints would pass every loop below without testing anything.
    ASSERT_FALSE(prints(*outfit).empty());
    for (const auto& print : prints(*outfit)) ASSERT_FALSE(print->HoldsPixels() || print->IsOnGpu()) << print->name;

    bool built = false;
    const auto onBuilt = [&](Ref<SceneObject> rig, AvatarErrorLoadCode) {
        built = bool(rig);
        // Checked in the callback, at the moment the figure is handed over. A print that calls
        // itself decoded must have pixels or raw blocks to show for it; with neither, drawing
        // would have to decode it.
        for (const auto& print : prints(*outfit))
            EXPECT_TRUE(!print->IsDecoded() || print->HoldsPixels() || print->RawData()) << print->name;
    };
    room.service->PlaceAvatarOrders({{.Outfit = outfit, .Result = onBuilt}});
    ASSERT_TRUE(StepUntil([&] { return built; }));
    for (const auto& print : prints(*outfit)) {
        // Only Rgba32 prints have to be bled as well; for the other formats it is enough that
        // there is an image.
        const Image& pixels = print->GetImage();
        EXPECT_TRUE(!pixels.IsEmpty() && (print->Format() != TextureFormat::Rgba32 || pixels.IsBled())) << print->name;
    }
}

TEST_F(Orders, RandomOutfitsAlwaysBuild) {
    for (const AvatarType type : {AvatarType::Brickling, AvatarType::Puppet}) {
        for (int i = 0; i < 4; ++i) {
            // Four draws for each type. The message carries the outfit's JSON, so a draw that
            // fails can be ordered again.
            const auto outfit = std::make_shared<OutfitDraft>(room.configuration->Provider, type, "Random",
                                                              ItemStorage::SkinColorSelectionIDs.at(type));
            EXPECT_EQ(room.Order(outfit).code, Code::None) << outfit->OutfitJson;
        }
    }
}

}  // namespace
