/*
 * Takes bundle assets from manifest to unpacked contents against a local server, with the request
 * operator and the disk cache in between. Most tests publish checksums, serve an archive at the
 * address that its id and revision lead to, load a new asset, and compare its status with the
 * popups, the server's requests and the files in the cache. The manifest must be filled before the
 * load, because the checksum decides both whether a download is accepted and whether a stored copy
 * may replace it.
 */
#include "assets/bundles/asset_bundle_test.h"
#include "assets/bundles/brick_geometry_asset.h"
#include "assets/bundles/decoration_assets.h"
#include "assets/bundles/offline_bundles.h"
#include "assets/bundles/video_asset.h"
#include "assets/download_test.h"
#include "assets/providers/provider_helpers.h"
#include "assets/storage/asset_cache.h"
#include "assets/storage/bundle_manifest.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"
#include "frame/application/plix_application.h"
#include "frame/logger.h"
#include "frame/rendering/device_tier.h"
#include "support/crafted_pictures.h"
#include "support/test_bundles.h"

namespace PLIX::ZoruvARO {
namespace {

using namespace Testing;
using enum EntityStatus;
using testing::ElementsAre;
using testing::HasSubstr;

struct BundleAssetsTest : DownloadTest {
    BundleAssetsTest() {
        provider.Endpoints->AddEndpoint("qorxservice", server.Url("/"));
        // The logger is shared by the whole process, so each fixture points its popup action at
        // its own list.
        PLIXLogger::Instance().ShowDebugPopupAction = [this](const std::string& text) { popups.push_back(text); };
    }

    template <class T>
    std::shared_ptr<T> Make(const std::string& id, const std::string& revision = "A") {
        // The provider picks the class by type id and returns a base pointer, so the cast holds
        // only while it makes exactly the type asked for. A type that it cannot make, such as
        // DecorationAsset, throws here.
        return std::static_pointer_cast<T>(provider.MakeBundleAsset(typeid(T), {id, revision}, true));
    }

    static Bytes BrickZip(const std::string& id) { return MakeZip({{id + ".glb", MakeGlb()}}); }
    /// As the services publish it.
    static std::string ChecksumOf(std::string_view bytes) { return Hash128::Of(bytes).ToString(); }

    void PublishChecksums(const std::string& first, const std::string& second) {
        // Brick 1 lists another platform first, so the entry must be chosen by name and not by
        // place. The element that is no brick has to be skipped without losing those after it.
        // Brick 3 has no checksum for android, which counts as having none.
        provider.Manifest->LoadFromAsset(XmlAsset({}, fmt::format(R"(<PLIXAssetBundleManifest><Bricks>
            <Broken/>
            <Brick id="1" revision="A"><P name="ios" checksum="x"/><P name="android" checksum="{}"/></Brick>
            <Brick id="2" revision="A"><P name="android" checksum="{}"/></Brick>
            <Brick id="3" revision="A"><P name="ios" checksum="x"/></Brick>
            </Bricks></PLIXAssetBundleManifest>)",
                                                                  first, second)));
    }

    /// Loads new assets for these bricks, and says which of them the server was asked for.
    std::string Fetched(std::string_view ids) {
        std::string fetched;
        for (const char id : ids) {
            // A request count that grows during the load means that the disk could not serve the
            // brick. Ids are single characters and may repeat: "1212" giving "2" says that only
            // the first load of brick 2 reached the server.
            const std::size_t before = server.Requests().size();
            EXPECT_EQ(Load(Make<BrickGeometryAsset>({id})), Complete);
            if (server.Requests().size() > before) fetched += id;
        }
        return fetched;
    }

    /// Restarts the engine with the data folder as the application's own.
    void UseOwnFolders() {
        // The other folders are carried over unchanged. Tests call this before they make anything,
        // as the running engine is torn down.
        Folders folders = Paths();
        folders.applicationData = dataFolder.Path();
        folders.streamingAssets = dataFolder.Path() / "streaming";
        engine.reset();
        engine.emplace(EngineSettings{.folders = folders});
    }

    // The manifest starts empty, so no bundle has a checksum until a test publishes one.
    BaseAssetProvider provider{LoadMethod::WEB,
                               LoadMethod::WEB,
                               WebBackend::WEBQA,
                               std::make_shared<BundleManifest>(),
                               std::make_shared<BaseEndpoints>(),
                               true};
    std::vector<std::string> popups;
};

TEST_F(BundleAssetsTest, ABrickIsSharedReadLiftedAndUnloadedWithoutATrace) {
    // At this resolution the shell's normal map is kept. The end of the test forces the low tier
    // and expects the same archive to load without it.
    DeviceTier::headlessResolution = {64, 64};
    server.Serve("/bricks/7/A/android", MakeZip({{"7.glb", MakeGlb()},
                                                 {"7_meta", "<meta/>"},
                                                 {"shell.png", MakePng()},
                                                 {"partinfo.json", R"({"IsFoil": "TRUE"})"}}));
    const auto bricks =
        AssetCache::GetAddBundleAssets<BrickGeometryAsset>(provider, {{"7", "A"}, {"7", "B"}, {"7", "A"}});
    // Assets are shared by id and revision together: the first and third requests are equal, the
    // second differs in its revision alone.
    EXPECT_EQ(bricks[0], bricks[2]);
    EXPECT_NE(bricks[0], bricks[1]);

    const BrickGeometryAsset& brick = *bricks[0];
    ASSERT_EQ(Load(bricks[0]), Complete);
    EXPECT_EQ(server.Requests()[0].Header("x-plix-edgeauth").size(), 36u);
    EXPECT_EQ(brick.MetaXml, "<meta/>");
    // The flag is the string "TRUE" and still counts as true. The archive has no alpha map, so
    // that stays null, and the bundle itself is let go once its contents are read.
    EXPECT_TRUE(brick.IsFoil() && brick.ShellNormalMap && !brick.AlphaMap && !brick.Bundle);
    // Gives the z of the first vertex of the mesh at a path below the brick's root. The path must
    // exist, as the result of the search is used unchecked.
    const auto heightOf = [&](const char* path) {
        return brick.FbxGeometry->GetTransform()
            .Find(path)
            ->Owner()
            .GetComponent<Renderer>()
            ->SharedMesh()
            ->Positions()[0]
            .z;
    };
    EXPECT_EQ(heightOf("Shell"), 0);
    // Loading raises the decoration surface by 0.01 and leaves the shell at 0.
    EXPECT_FLOAT_EQ(heightOf("DecorationSurfaces/Front"), 0.01f);

    AssetCache::ClearCache(true);
    Step();
    // The reference is still valid because the local list shares ownership of the brick after the
    // cache has dropped it. The asset is back in its initial state and can be loaded again below.
    EXPECT_TRUE(brick.IsInit());
    EXPECT_EQ(LiveCount(LiveKind::Mesh) + LiveCount(LiveKind::Texture), 0);

    DeviceTier::headlessResolution = {-1, -1};
    DeviceTier::ForceLowTier = true;
    EXPECT_EQ(Load(bricks[0]), Complete);
    EXPECT_FALSE(brick.ShellNormalMap);
}

TEST_F(BundleAssetsTest, TheDiskCacheServesWhatIsUnchangedAndWhole) {
    // An archive holds the time at which it was made, so each is made once.
    std::map<std::string, Bytes> zips;
    for (const std::string id : {"1", "2", "3", "4"})
        server.Serve("/bricks/" + id + "/A/android", zips[id] = BrickZip(id));
    // Only bricks 1 and 2 get a checksum for android. Brick 3 is listed without one and brick 4 is
    // not listed at all, so both are fetched on every pass.
    PublishChecksums(ChecksumOf(zips["1"]), ChecksumOf(zips["2"]));
    EXPECT_EQ(Fetched("1234"), "1234");
    EXPECT_EQ(Fetched("1234"), "34") << "Without a checksum there is no telling that the copy is current.";

    const Bytes changed = MakeZip({{"2.glb", MakeGlb()}, {"2_meta", "<meta/>"}});
    server.Serve("/bricks/2/A/android", changed);
    PublishChecksums(ChecksumOf(zips["1"]), ChecksumOf(changed));
    // Brick 1 still matches its copy. The copy of brick 2 belongs to the earlier checksum, so its
    // first load fetches the new archive and its second is served by what that load stored.
    EXPECT_EQ(Fetched("1212"), "2");

    const auto entry = BundleCache::Default().Folder() / "BrickGeometryAsset_1_A.bundle";
    Bytes damaged = Files::Read(entry).value();
    // One flipped bit leaves the length and the name as they were, so only a check of the content
    // can notice it. The fetch that follows also repairs the entry, which is why brick 1 is asked
    // for once and not twice.
    damaged[damaged.size() / 2] ^= 1;
    Files::Replace(entry, damaged);
    EXPECT_EQ(Fetched("1212"), "1");
}

TEST_F(BundleAssetsTest, ABundleIsUsedOnlyWithTheChecksumThatTheManifestGivesIt) {
    // The altered archive is well formed and holds a complete brick, so nothing but the checksum
    // can tell it from the genuine one.
    const Bytes genuine = BrickZip("1"), altered = MakeZip({{"1.glb", MakeGlb()}, {"extra", "x"}});
    const auto entry = BundleCache::Default().Folder() / "BrickGeometryAsset_1_A.bundle";
    std::string published = ChecksumOf(genuine);
    // Published in capitals, while the computed checksum is compared all the same: letter case
    // must not decide whether a bundle is accepted.
    std::ranges::transform(published, published.begin(), [](char c) { return char(std::toupper(c)); });
    PublishChecksums(published, "");

    server.Serve("/bricks/1/A/android", altered);
    EXPECT_EQ(Load(Make<BrickGeometryAsset>("1")), FailedData);
    EXPECT_THAT(Logged(LogLevel::Warn),
                testing::Contains(HasSubstr("BrickGeometryAsset_1_A does not match its checksum")));
    // A refused download must leave no entry behind, or the next load could start from it.
    EXPECT_FALSE(std::filesystem::exists(entry));

    server.Serve("/bricks/1/A/android", genuine);
    EXPECT_EQ(Fetched("11"), "1");
    // Written whole, but altered before it arrived: what a cache filled before the bytes were checked can hold.
    BundleCache::Write({"BrickGeometryAsset_1_A", Hash128::Of(published)}, altered);
    // The planted entry carries the hash of the checksum text exactly as published, so it passes
    // for a current copy until its bytes are checked. The first load then replaces it from the
    // server, and the second is served from the disk.
    EXPECT_EQ(Fetched("11"), "1");

    // Without a checksum there is nothing to compare.
    for (const std::string id : {"2", "3"})
        server.Serve("/bricks/" + id + "/A/android", MakeZip({{id + ".glb", MakeGlb()}, {"extra", "x"}}));
    // Brick 2 has an empty checksum, which counts as none, and brick 3 has one for another
    // platform only.
    EXPECT_EQ(Fetched("23"), "23");
}

/// Fetched again from the server, through the request operator, when it first refuses a bundle.
struct FetchedAgain : BundleManifest {
    explicit FetchedAgain(std::string address) : address(std::move(address)) {}

    void OnChecksumRefused() override {
        // Several bricks may be refused before the new manifest arrives. Only the first refusal
        // starts a fetch; the later ones return here.
        if (std::exchange(asked, true)) return;
        // Set before anything is scheduled, so that a refused bundle that looks at once already
        // sees that it has to wait.
        fetching = true;
        const auto asset = XmlLoader::LoadWebAsset({.FullUrl = address});
        // The handler shares ownership of the asset, but holds this manifest by plain pointer, so
        // the manifest must outlive the request.
        const auto take = [this, asset](EntityStatus status, const EntityPtr&) {
            // The new checksums go in before the flag is cleared, so bundles that were waiting
            // find them. The flag is cleared after a failed fetch too, as they would otherwise
            // wait forever.
            if (status == Complete) LoadFromAsset(*asset);
            fetching = false;
        };
        RequestOperator::Instance().ScheduleSingle(asset, take, 1);
    }
    bool IsBeingFetchedAgain() const override { return fetching; }

    std::string address;
    bool asked = false, fetching = false;
};

TEST_F(BundleAssetsTest, ABundleThatItsManifestRefusedIsAskedForAgainOnlyWithAnotherChecksum) {
    // More than may be in flight at once: those that wait for the manifest must leave it their places.
    constexpr int Bricks = 12;
    std::string genuine, damaged;
    for (int id = 1; id <= Bricks; ++id) {
        const Bytes zip = BrickZip(std::to_string(id));
        server.Serve(fmt::format("/bricks/{}/A/android", id), zip);
        const auto entry = [&](const Bytes& bytes) {
            return fmt::format(R"(<Brick id="{}" revision="A"><P name="android" checksum="{}"/></Brick>)", id,
                               ChecksumOf(bytes));
        };
        genuine += entry(zip);
        // The checksum of half the archive is well formed, but the whole archive that the server
        // sends does not match it.
        damaged += entry(zip.substr(0, zip.size() / 2));
    }
    const auto manifest = [](const std::string& bricks) {
        return "<PLIXAssetBundleManifest><Bricks>" + bricks + "</Bricks></PLIXAssetBundleManifest>";
    };
    const auto asked = [&](std::string_view path) {
        return std::ranges::count_if(server.Requests(), [&](const auto& request) { return request.path == path; });
    };
    // What the manifest gives when it is fetched again, and how often each brick is then asked for.
    for (const auto& [again, status, each] : {std::tuple{genuine, Complete, 2}, {damaged, FailedData, 1}}) {
        server.Serve("/manifest", manifest(again));
        // The server's list of requests grows through both rounds, so each round compares with its
        // own starting counts. Index 0 is the manifest, and the others are the bricks by id.
        std::vector<long> before;
        for (int id = 0; id <= Bricks; ++id)
            before.push_back(asked(id ? fmt::format("/bricks/{}/A/android", id) : "/manifest"));
        // A new manifest for each round, since one that has already asked would not ask again.
        const auto fetched = std::make_shared<FetchedAgain>(server.Url("/manifest"));
        // Both rounds start from the damaged checksums. If the genuine ones arrive, each brick is
        // asked for a second time and completes. If the damaged ones come back, nothing has
        // changed and the first refusal is final. The copies stored in the first round belong to
        // other checksums, so they cannot serve the second.
        fetched->LoadFromAsset(XmlAsset({}, manifest(damaged)));
        provider.Manifest = fetched;
        EntityList bricks;
        for (int id = 1; id <= Bricks; ++id) bricks.push_back(Make<BrickGeometryAsset>(std::to_string(id)));
        Requests().ScheduleMany(bricks, nullptr, 1, nullptr, false);
        Settle();
        for (const EntityPtr& brick : bricks) EXPECT_EQ(brick->Status, status);
        for (int id = 1; id <= Bricks; ++id)
            EXPECT_EQ(asked(fmt::format("/bricks/{}/A/android", id)) - before[id], each) << id;
        // Twelve refusals share a single fetch of the manifest.
        EXPECT_EQ(asked("/manifest") - before[0], 1);
    }
}

TEST_F(BundleAssetsTest, ABadBundleIsReportedAndNeverCached) {
    const std::string brick = "Brick with ID: '1' in revision: 'A' ";
    const std::string corrupted = brick + "is corrupted and could not be decompressed. Notify pipeline team.";
    // The patch moves where one accessor starts reading. The container stays well formed, so the
    // fault shows only when the shape is built.
    const Bytes wildIndex = MakeGlb(R"([{"op": "add", "path": "/accessors/3/byteOffset", "value": 2}])");
    // A missing page is a failure of the network, but an empty answer with 204 is one of the data.
    // The archive of brick 2 unpacks well, yet has no entry named after brick 1. The last reply is
    // sound and uses the same id and revision, so it completes only if the failures before it left
    // nothing in its way.
    const std::tuple<StandIn::HttpReply, EntityStatus, std::vector<std::string>> cases[] = {
        {{.status = 404}, FailedNetwork, {brick + "could not be downloaded. Check connection"}},
        {{.status = 204}, FailedData, {brick + "could not be found on service."}},
        {{.body = BrickZip("1").substr(0, 100)}, FailedData, {}},
        {{.body = BrickZip("2")}, FailedData, {brick + "did not have any FBX content in it. Notify Pipeline team"}},
        {{.body = MakeZip({{"1.glb", wildIndex}})}, FailedData, {corrupted}},
        {{.body = MakeZip({{"1.glb", MakeGlb()}, {"partinfo.json", "{"}})}, FailedData, {corrupted}},
        {{.body = BrickZip("1")}, Complete, {}},
    };
    for (const auto& [reply, status, shown] : cases) {
        // The manifest vouches for the very body that is served, so no case fails merely because
        // its checksum differs.
        PublishChecksums(ChecksumOf(reply.body), "");
        server.Serve("/bricks/1/A/android", reply);
        EXPECT_EQ(Load(Make<BrickGeometryAsset>("1")), status);
        // Taking the popups out leaves the list empty for the next case.
        EXPECT_EQ(std::exchange(popups, {}), shown);
    }
    EXPECT_THAT(Logged(LogLevel::Warn),
                testing::Contains("Can't unpack 'PLIX.ZoruvARO.BrickGeometryAsset' asset bundle for with ID '1'"));
    Step();
    // Each asset was a temporary, so even the brick that completed is gone by now. A mesh still
    // alive would belong to no one.
    EXPECT_EQ(LiveCount(LiveKind::Mesh), 0);
}

TEST_F(BundleAssetsTest, APictureThatCannotBeUsedFailsItsBundleWhichIsFetchedAgainNextTime) {
    const std::string decorations = "/decorations/5/A/android", sheets = "/stickersheets/6";
    // The manifest vouches for each archive as it is served, so that only its pictures can be at fault.
    const auto serve = [&](const Bytes& decoration, const Bytes& sheet) {
        server.Serve(decorations, decoration);
        server.Serve(sheets, sheet);
        provider.Manifest->LoadFromAsset(XmlAsset({}, fmt::format(R"(<PLIXAssetBundleManifest>
            <Decorations><Decoration id="5" revision="A"><P name="android" checksum="{}"/></Decoration></Decorations>
            <StickerSheets><Sheet id="6" revision="A"><P name="android" checksum="{}"/></Sheet></StickerSheets>
            </PLIXAssetBundleManifest>)",
                                                                  ChecksumOf(decoration), ChecksumOf(sheet))));
    };
    const auto cached = [](const char* name) { return exists(BundleCache::Default().Folder() / name); };
    const auto fetches = [&](const std::string& path) {
        return std::ranges::count_if(server.Requests(), [&](const auto& request) { return request.path == path; });
    };
    const Bytes sound = Image(384, 384, {9, 9, 9, 255}).EncodePng();
    // The last picture is a proper PNG that is refused for its size of 1025 by 1 alone.
    for (const Bytes& picture : {DamagedPng(64), LyingPng(8192, 8192), Image(1025, 1).EncodePng()}) {
        // A sound picture comes before the bad one, so the decoration has something to keep. It
        // must still fail as a whole, with no half-filled list of decorations.
        serve(MakeZip({{"5_1.png", sound}, {"5_2.png", picture}}),
              MakeZip({{"6_1.png", picture}, {"6.glb", MakeGlb()}}));
        const auto decoration = Make<CompoundDecorationAsset>("5");
        const auto sheet = Make<StickerSheetAsset>("6");
        EXPECT_EQ(Load(decoration), FailedData) << picture.size();
        EXPECT_EQ(Load(sheet), FailedData) << picture.size();
        EXPECT_TRUE(decoration->Decorations.empty() && sheet->StickerDecorations.empty());
        EXPECT_FALSE(cached("CompoundDecorationAsset_5_A.bundle") || cached("StickerSheetAsset_6_A.bundle"));
        // Exactly one popup for each bundle, in the order in which they were loaded.
        EXPECT_THAT(std::exchange(popups, {}),
                    ElementsAre(HasSubstr("Decoration with ID: '5' in revision: 'A' is corr"),
                                HasSubstr("Sticker Sheet with ID: '6' in revision: 'A' is")));
    }
    // One download for each of the three pictures, as a bundle that failed is not kept.
    EXPECT_EQ(fetches(decorations), 3);

    serve(MakeZip({{"5_1.png", sound}}), MakeZip({{"6_1.png", sound}, {"6.glb", MakeGlb()}}));
    // New assets on each turn, so the second cannot lean on what the first holds in memory. Only
    // the first adds a request, which makes four with the three failures above.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto decoration = Make<CompoundDecorationAsset>("5");
        const auto sheet = Make<StickerSheetAsset>("6");
        EXPECT_EQ(Load(decoration), Complete);
        EXPECT_EQ(Load(sheet), Complete);
        // Decorations are found by the name of their entry without its extension, and the pixel
        // shows that the picture was really decoded.
        EXPECT_EQ(decoration->GetAtomicDecoration("5_1")->GetImage().At(7, 7), (Color32{9, 9, 9, 255}));
        EXPECT_EQ(sheet->GetStickerDeco("6_1")->Width(), 384);
    }
    EXPECT_EQ(fetches(decorations), 4) << "the sound bundle comes from the cache the second time";
    EXPECT_EQ(fetches(sheets), 4);
    EXPECT_TRUE(popups.empty());
}

TEST_F(BundleAssetsTest, ABundleCostsWhatItUsesAndIsRefusedPastItsBounds) {
    // 200 MB of zeros, a fifth of a megabyte on the wire.
    constexpr std::size_t Padding = 200 << 20;
    const Bytes print = Image(384, 384, {9, 9, 9, 255}).EncodePng();
    const Bytes brick = MakeZip({{"1.glb", MakeGlb()}, {"1_meta", "<PLIXPrimitive/>"}});
    // The decoration's checksum is taken from a separate archive, so that a test can serve prints
    // that the manifest does not vouch for.
    const auto serve = [&](const Bytes& brickZip, const Bytes& decoration, const Bytes& sheet, const Bytes& vouched) {
        server.Serve("/bricks/1/A/android", brickZip);
        server.Serve("/decorations/5/A/android", decoration);
        server.Serve("/stickersheets/6", sheet);
        provider.Manifest->LoadFromAsset(
            XmlAsset({}, fmt::format(R"(<PLIXAssetBundleManifest>
            <Bricks><Brick id="1" revision="A"><P name="android" checksum="{}"/></Brick></Bricks>
            <Decorations><Decoration id="5" revision="A"><P name="android" checksum="{}"/></Decoration></Decorations>
            <StickerSheets><Sheet id="6" revision="A"><P name="android" checksum="{}"/></Sheet></StickerSheets>
            </PLIXAssetBundleManifest>)",
                                     ChecksumOf(brickZip), ChecksumOf(vouched), ChecksumOf(sheet))));
    };
    const auto load = [&] {
        // Elements in braces are evaluated from left to right, so the loads run one after another
        // and the statuses come out as brick, decoration, sheet.
        return std::vector{Load(Make<BrickGeometryAsset>("1")), Load(Make<CompoundDecorationAsset>("5")),
                           Load(Make<StickerSheetAsset>("6"))};
    };
    // Listed in the same order as the statuses, so that the two can be read side by side.
    const auto cached = [] {
        std::vector<bool> kept;
        for (const char* name : {"BrickGeometryAsset_1_A", "CompoundDecorationAsset_5_A", "StickerSheetAsset_6_A"})
            kept.push_back(exists(BundleCache::Default().Folder() / (std::string(name) + ".bundle")));
        return kept;
    };
    const Bytes longMeta = MakeZip({{"1.glb", MakeGlb()}, {"1_meta", Bytes(1 << 20, ' ')}});
    // The padding goes into the entry named last, here one that the decoration reads. Where no
    // name is given it lies in an entry that no kind reads.
    const Bytes hugePrint = MakePaddedZip(Padding, {}, "5_1.png");
    const Bytes hugeShape = MakePaddedZip(Padding, {{"6_1.png", print}}, "6.glb");
    const Bytes padded = MakePaddedZip(Padding, {{"5_1.png", print}});
    const Bytes paddedBrick = MakePaddedZip(Padding, {{"1.glb", MakeGlb()}, {"1_meta", "<PLIXPrimitive/>"}});
    const Bytes paddedSheet =
        MakePaddedZip(Padding, {{"6_1.png", print}, {"6.glb", MakeGlb()}, {"rotations.xml", "<rotations/>"}});
    // The first download of all starts the workers and the network.
    serve(brick, padded, MakeZip({{"6_1.png", print}, {"6.glb", MakeGlb()}}), padded);
    ASSERT_EQ(Load(Make<BrickGeometryAsset>("1")), Complete);
    // Removes the copy that the first download stored, which would otherwise show up in the checks
    // of the cache below.
    BundleCache::Clear();
    // Started after the padded archives are built and the first download is done, so that their
    // memory is not counted as growth.
    const PeakGrowth growth;

    // An entry that is read, past its bound, fails its bundle: as text, as a print, as a die-cut shape.
    serve(longMeta, hugePrint, hugeShape, hugePrint);
    EXPECT_EQ(load(), (Statuses{FailedData, FailedData, FailedData}));
    EXPECT_EQ(cached(), (std::vector{false, false, false}));

    // Prints that their checksum refuses are refused before anything of them is unpacked: these would take 128 MB.
    std::vector<std::pair<std::string, Bytes>> prints;
    const Bytes large = Image(1024, 1024).EncodePng();
    for (int i = 0; i < 32; ++i) prints.emplace_back(fmt::format("5_{}.png", i), large);
    // The decoration is served with the checksum of another archive. Each of its 32 pictures would
    // take 1024 x 1024 x 4 bytes, or 4 MB, so unpacking them all would go past the 64 MB allowed
    // at the end.
    serve(brick, MakeZip(prints), MakeZip({{"6_1.png", print}, {"6.glb", MakeGlb()}}), MakeZip({{"5_1.png", print}}));
    EXPECT_EQ(load(), (Statuses{Complete, FailedData, Complete}));
    EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(HasSubstr("CompoundDecorationAsset_5_A does not match")));
    EXPECT_EQ(cached(), (std::vector{true, false, true}));

    // What no kind reads is never unpacked: such bundles load and are kept as they came.
    serve(paddedBrick, padded, paddedSheet, padded);
    // The first turn downloads and the second reads the stored copies, so both ways are held to
    // the same limit on memory.
    for (int start = 0; start < 2; ++start) EXPECT_EQ(load(), (Statuses{Complete, Complete, Complete})) << start;
    EXPECT_EQ(cached(), (std::vector{true, true, true}));
    // Less than a third of one padding entry, so unpacking even one of them in memory would be
    // seen.
    EXPECT_LT(growth.Bytes(), std::size_t(64 << 20));
}

TEST(PeakGrowth, SeesGrowthThatAnEarlierHigherPeakWouldHide) {
    const auto touch = [](std::size_t bytes) {
        // The block is left uninitialised, so its memory is counted only once it is written to.
        // One write in every 4096 bytes touches each page, and volatile keeps the compiler from
        // dropping the writes.
        const auto block = std::make_unique_for_overwrite<char[]>(bytes);
        volatile char* const pages = block.get();
        for (std::size_t at = 0; at < bytes; at += 4096) pages[at] = 1;
    };
    // Raises the peak of the process to 256 MB and lets the memory go. The 96 MB touched later
    // stay below that, so a plain reading of the peak would show no growth.
    touch(256 << 20);
    const PeakGrowth growth;
    EXPECT_LT(growth.Bytes(), std::size_t(16 << 20));
    touch(96 << 20);
    // A little less than the 96 MB touched, to leave room for pages that were already resident.
    EXPECT_GT(growth.Bytes(), std::size_t(90 << 20));
}

TEST_F(BundleAssetsTest, ABundleInHandIsCompleteOnlyWhenItsContentsCanBeRead) {
    const auto open = [](const std::vector<std::pair<std::string, Bytes>>& entries) {
        return Bundle::FromMemory(MakeZip(entries));
    };
    const std::pair<std::string, Bytes> image{"5_1.png", MakePng()}, shape{"9.glb", MakeGlb()};
    const AssetArgs args{.ID = "5_1", .Revision = "A"};

    // The rotations use a namespace prefix and hold an element of another name, which must be
    // passed over. The one entry is then found by sheet and sticker.
    const StickerSheetAsset sheet(
        args,
        open({image,
              shape,
              {"rotations.xml", R"(<s:rotations xmlns:s="s"><x/><r sheet="5" sticker="1">-90</r></s:rotations>)"}}));
    EXPECT_TRUE(sheet.IsComplete() && sheet.GetStickerDeco("5_1") && !sheet.GetStickerDeco(""));
    EXPECT_EQ(sheet.StickerRotations.at("5").at("1"), -90);
    // Unloads a temporary brick that wraps the sheet's shape without owning it.
    BrickGeometryAsset(sheet.GetStickerGeometry("9")).UnloadResources();
    EXPECT_TRUE(sheet.GetStickerGeometry("9")) << "A wrapper must leave the sheet's shape alone.";

    EXPECT_TRUE(CompoundDecorationAsset(args, open({image})).GetAtomicDecoration("5_1"));
    EXPECT_TRUE(DecorationAsset(args, open({image})).Decoration);
    // The film is found although its entry does not carry the asset's id.
    EXPECT_EQ(VideoAsset(args, open({{"PLIX1080p_exported.mp4", "film"}})).Clip, "film");

    EXPECT_TRUE(StickerSheetAsset(args, open({image})).IsFailedData());
    EXPECT_TRUE(StickerSheetAsset(args, open({shape})).IsFailedData());
    // Both the print and the shape are there, so the unknown root element alone fails the sheet.
    EXPECT_TRUE(StickerSheetAsset(args, open({image, shape, {"rotations.xml", "<other/>"}})).IsFailedData());
    EXPECT_TRUE(CompoundDecorationAsset(args, open({shape})).IsFailedData());
    EXPECT_TRUE(DecorationAsset(args, open({shape})).IsFailedData());
    // The id of this video is the address it is served at. Failed data, and not a failed network,
    // shows that the archive arrived and only lacked a film.
    EXPECT_EQ(Load(Make<VideoAsset>(server.Serve("/film", MakeZip({image})))), FailedData);
    // Six bundles failed above, but only four popups are expected, in the order of the failures.
    EXPECT_THAT(popups, ElementsAre("No diecut geometry found in Sticker Sheet with ID: '5_1' in revision: 'A'. Notify "
                                    "pipeline team.",
                                    HasSubstr("No sticker images found"), HasSubstr("is corrupted"),
                                    HasSubstr("Decoration with ID: '5_1' in revision: 'A' did not have any PNG")));
}

TEST_F(BundleAssetsTest, LocalBundlesLoadAndAnIdCannotLeadOutOfItsFolder) {
    UseOwnFolders();
    Files::Replace(Paths().streamingAssets / "AssetBundles/BrickGeometryAsset/android/7_A", BrickZip("7"));
    Files::Replace(dataFolder.Path() / "OfflineFiles/QORXBrickBundles/7", BrickZip("7"));
    // Lies exactly where "../8" leads from the brick folder and holds an entry of that name, so it
    // would load if the id were followed as a path.
    Files::Replace(dataFolder.Path() / "OfflineFiles/8", BrickZip("../8"));

    // Separators and question marks inside an id are escaped, so it stays one segment of the
    // address. A revision made only of dots has its dots escaped too.
    EXPECT_EQ(Make<BrickGeometryAsset>("../x?", "..")->BuildAddress(), server.Url("/bricks/..%2Fx%3F/%2E%2E/android"));
    provider.BundleAssetsLoadMethod = LoadMethod::STREAMING_ASSETS;
    EXPECT_EQ(Load(Make<BrickGeometryAsset>("7")), Complete);
    provider.BundleAssetsLoadMethod = LoadMethod::FILESYSTEM;
    // Bundles from the file system are complete as soon as they are made, without passing through
    // the operator.
    EXPECT_TRUE(Make<BrickGeometryAsset>("7")->IsComplete());
    EXPECT_EQ(Load(Make<BrickGeometryAsset>("../8")), FailedData);

    BundleCache::Write({"../../escaped", {}}, "x");
    // The name climbs two folders up, yet the entry has to end up inside the cache's own folder.
    EXPECT_FALSE(std::filesystem::is_empty(BundleCache::Default().Folder()));

    EXPECT_TRUE(Utils::CreateFileSystemBundle("QORXBrickBundles/7")->LoadObject("7"));
    EXPECT_THROW(Utils::CreateFileSystemBundle("missing"), FileNotFoundError);
    EXPECT_THROW(Make<DecorationAsset>("7"), NotSupportedError);
    Device().isAndroid = true;
    EXPECT_THROW(BundleLoader<BrickGeometryAsset>::LoadResourceAsset({}), PlatformNotSupportedError);
    EXPECT_THROW(BundleLoader<BrickGeometryAsset>::LoadStreamingFileAsset({}), InvalidOperationError);
}

TEST_F(BundleAssetsTest, TheConfigurationIsAskedForAtItsEnvironmentsLinkWithItsOwnToken) {
    BaseEndpoints::configurationLinks.qa = server.Url("/qa/");
    PLIXApplication::AuthToken = "general";
    PLIXApplication::AuthTokenForConfig = "config";
    server.Serve("/qa/1/android", "{}");
    server.Serve("/assetbundles/manifest", "<a/>");

    // Text that is already in hand completes the asset without a request, so the first request
    // counted below is that of the next line.
    EXPECT_TRUE(provider.ConfigurationAsset("{}", "")->IsComplete());
    EXPECT_EQ(Load(provider.ConfigurationAsset("", "")), Complete);
    EXPECT_EQ(Load(provider.BundleManifestAsset("")), Complete);
    EXPECT_EQ(server.Requests().at(0).Header("x-plix-edgeauth"), "config");
    // The manifest goes out with the general token; the one for the configuration is used for
    // nothing else here.
    EXPECT_EQ(server.Requests().at(1).Header("x-plix-edgeauth"), "general");

    Files::Replace(dataFolder.Path() / "Config_WEBQA.json", "[]");
    // The path is given without its ending: the name of the backend and the extension are added to
    // it, which makes Config_WEBQA.json.
    EXPECT_EQ(provider.ConfigurationAsset("", dataFolder.Path() / "Config", LoadMethod::FILESYSTEM)->JsonText, "[]");
}

TEST_F(BundleAssetsTest, TheDevelopersViewerShowsABrickWithItsNormalMap) {
    UseOwnFolders();
    DeviceTier::headlessResolution = {64, 64};
    Files::Replace(dataFolder.Path() / "OfflineFiles/TestAssetBundles/b",
                   MakeZip({{"7.glb", MakeGlb()}, {"shell.png", MakePng()}}));
    const auto quad = Spawn<MeshRenderer>();
    quad->SetSharedMaterial(Material::Create("Unlit/Texture"));
    const auto viewer = Spawn<AssetBundleTest>();
    viewer->AssetBundleName = "b";
    // The file is named "b" while the shape inside is named after the id, so the viewer needs
    // both.
    viewer->AssetBundleID = "7";
    viewer->BundleType = AssetBundleTest::AssetBundleType::BrickGeometry;
    viewer->DecoQuad = quad->Owner();
    Step();
    // The viewer shows a copy of the brick's geometry, which is why the name ends in "(Clone)".
    // The step before has to run first, as the copy does not exist until then.
    const auto shell = SceneObject::Find("7(Clone)/Shell")->GetComponent<Renderer>();
    EXPECT_EQ(shell->SharedMaterial()->GetTexture("_BumpMap")->name, "shell");
    EXPECT_EQ(quad->SharedMaterial()->MainTexture()->name, "shell");
}

}  // namespace
}  // namespace PLIX::ZoruvARO
