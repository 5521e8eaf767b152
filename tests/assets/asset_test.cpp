/*
 * Checks how assets get their address, load, decode and reach the disk cache, and how requests are
 * relayed through a host. Most tests put an answer on the local server, or have it fail a path in
 * a named way, then compare the status from Load with the content and the log. The cache tests
 * load with SaveToDisk and read back through TextureDiskCache. RelayTest plays the host itself:
 * its Host notes each request, and the test completes it with a line of GUID, status and content.
 */
#include "assets/download_test.h"
#include "assets/entities/rest_helper.h"
#include "assets/storage/texture_disk_cache.h"
#include "assets/types/audio_asset.h"
#include "assets/types/texture_asset.h"
#include "engine/graphics/context.h"
#include "engine/graphics/texture.h"
#include "engine/io/resources.h"
#include "frame/errors.h"
#include "support/crafted_pictures.h"
#include "support/test_bundles.h"

namespace PLIX::ZoruvARO {
namespace {

using enum EntityStatus;
using testing::ElementsAre;
using testing::StartsWith;
using AssetTest = DownloadTest;
using namespace Testing;

TEST(AssetAddress, TakesThePathOrTheQueryForm) {
    const TextPairs bundle{{"Revision", "A/B"}, {"Platform", "android"}};
    // For decorations and bricks the revision and platform become path segments, and the slash in
    // A/B turns into %2F so that it stays one segment; the response code flag is then left out.
    // For the other addresses they go into the query, where a pair with an empty value is dropped.
    // Decorations without the pairs have no address, while bricks keep theirs as it is. An address
    // without a host gives none either.
    const std::pair<AssetArgs, std::optional<std::string>> cases[] = {
        {{.FullUrl = "http://h/a/", .SuppressResponseCode = true, .Queries = {{"a", "1&2"}, {"b", ""}}},
         "http://h/a?suppressResponseCodes=true&a=1%262"},
        {{.FullUrl = "http://h/a?x=1", .Queries = {{"y", "2"}}}, "http://h/a?x=1&y=2"},
        {{.FullUrl = "http://h/decorations/7", .SuppressResponseCode = true, .Queries = bundle},
         "http://h/decorations/7/A%2FB/android"},
        {{.FullUrl = "http://h/bricks/7", .Queries = bundle}, "http://h/bricks/7/A%2FB/android"},
        {{.FullUrl = "http://h/bricks/7"}, "http://h/bricks/7"},
        {{.FullUrl = "http://h/stickersheets/7", .Queries = bundle},
         "http://h/stickersheets/7?Revision=A%2FB&Platform=android"},
        {{.FullUrl = "http://h/decorations/7"}, std::nullopt},
        {{.FullUrl = "bricks/7"}, std::nullopt},
        {{.FullUrl = ""}, std::nullopt},
    };
    for (const auto& [args, address] : cases) EXPECT_EQ(JsonAsset(args).BuildAddress(), address) << args.FullUrl;
}

TEST_F(AssetTest, TellsTheContentCheckerOfAnAnswerThatNeverCameWhole) {
    struct Checker : IContentChecker {
        void RecordError(ContentErrorType, const std::string& message) override { messages.push_back(message); }
        std::vector<std::string> messages;
    };
    // Held here too, so that the messages can be read after the loads.
    const auto checker = std::make_shared<Checker>();
    Asset::ContentChecker = checker;
    for (const std::string how : {"drop", "truncate"}) {
        server.Fail("/fails-" + how, how);
        const auto asset = Json("/fails-" + how);
        // The message names the asset by this ID, which tells the two failures apart.
        asset->Args.ID = how;
        EXPECT_EQ(Load(asset), FailedData);
    }
    EXPECT_THAT(checker->messages, ElementsAre("Wrong JSON data with ID: drop", "Wrong JSON data with ID: truncate"));
}

TEST_F(AssetTest, MapsEachKindOfAnswerToAStatus) {
    // An HTTP error counts as a network failure. An answer that is empty, breaks off or does not
    // come in time counts as bad data.
    const std::pair<std::string, EntityStatus> cases[] = {{"404", FailedNetwork},   {"500", FailedNetwork},
                                                          {"204", FailedData},      {"drop", FailedData},
                                                          {"truncate", FailedData}, {"stall", FailedData}};
    for (const auto& [how, status] : cases) {
        server.Fail("/fails-" + how, how);
        for (const HTTPMethod method : {HTTPMethod::GET, HTTPMethod::POST}) {
            const auto asset = Json("/fails-" + how);
            asset->Args.OperationType = method;
            // The short timeout keeps the stalled case from holding up the test.
            asset->Args.Timeout = how == "stall" ? 1 : 0;
            EXPECT_EQ(Load(asset), status) << how;
        }
    }
    // Six kinds of answer with two methods each make the 12 warnings.
    EXPECT_THAT(Logged(LogLevel::Warn),
                testing::AllOf(testing::SizeIs(12), testing::Each(StartsWith("Asset Failed: URL-> "))));
    EXPECT_EQ(Load(JsonLoader::LoadWebAsset({.FullUrl = server.Serve("/empty", "")})), FailedData);

    // Checked first, so that the change below can only come from the 403; the 404 and 500 before
    // it must not set the flag.
    EXPECT_FALSE(Asset::AuthRequired);
    const auto optional = JsonLoader::LoadWebAsset({.FullUrl = server.Serve("/private", {.status = 403})});
    // An optional asset still fails with the same status, but is logged as information instead of
    // a warning.
    optional->Optional = true;
    EXPECT_EQ(Load(optional), FailedNetwork);
    EXPECT_TRUE(Asset::AuthRequired);
    EXPECT_THAT(
        Logged(LogLevel::Info),
        ElementsAre("Optional Asset Failed: URL-> " + server.Url("/private") +
                    "; Type-> PLIX.ZoruvARO.JsonAsset; WebRequestError-> HTTP 403; HTTPCode-> 403; timeout-> 40"));
}

TEST_F(AssetTest, TextComesFromTheWebOrFromLocalSources) {
    // The text starts with the UTF-8 byte order mark, which must be gone whether it comes from the
    // web or from a file.
    const std::string marked = "\xEF\xBB\xBF<a/>";
    // A 201 has to count as success just as a 200 does.
    const auto web = XmlLoader::LoadWebAsset({.FullUrl = server.Serve("/a", {.status = 201, .body = marked}),
                                              .PreferredResponseType = ResponseRequest::XML,
                                              .CustomHeaders = {{"X-Key", "k"}}});
    EXPECT_EQ(Load(web), Complete);
    EXPECT_EQ(web->XmlText, "<a/>");
    EXPECT_EQ(server.Requests()[0].Header("accept"), "application/xml");
    EXPECT_EQ(server.Requests()[0].Header("x-key"), "k");

    const std::string quoted = R"("a\n\\b\u00e9\ud83d\ude00")";
    const auto post = std::make_shared<JsonAsset>(
        AssetArgs{.FullUrl = server.Url("/a"), .OperationType = HTTPMethod::POST}, quoted, false);
    EXPECT_EQ(Load(post), Complete);
    EXPECT_EQ(server.Requests()[1].body, quoted);
    EXPECT_EQ(post->UnescapedJsonText(), "a\n\\b\u00e9\U0001F600");

    const std::string file = dataFolder.Path() / "a.xml";
    // The file does not exist yet, so this load has to fail before the same path is written and
    // read.
    EXPECT_EQ(Load(AssetFactory<XmlLoader>::Create({.FullUrl = file}, LoadMethod::FILESYSTEM)), FailedData);
    Files::Replace(file, marked);
    // The text is there straight from Create, with no Load in between.
    EXPECT_EQ(AssetFactory<XmlLoader>::Create({.FullUrl = file}, LoadMethod::FILESYSTEM)->XmlText, marked);
    // The same readable file is marked invalid when asked for as a streaming asset, while a
    // missing resource gives no asset at all.
    EXPECT_TRUE(AssetFactory<XmlLoader>::Create({.FullUrl = file}, LoadMethod::STREAMING_ASSETS)->MarkedInvalid);
    EXPECT_FALSE(AssetFactory<JsonLoader>::Create({.FullUrl = "Missing"}, LoadMethod::RESOURCES));
    EXPECT_THAT(Logged(LogLevel::Warn), testing::IsEmpty());
}

TEST_F(AssetTest, MediaIsDecodedOrFails) {
    const auto picture = TextureLoader::LoadWebAsset({.FullUrl = server.Serve("/a.png", Testing::MakePng())});
    ASSERT_EQ(Load(picture), Complete);
    // The length is passed because the text contains zero bytes, and the first of them would
    // otherwise end it.
    EXPECT_EQ(picture->EncodeToTGA(), Bytes("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\x18\0\0\0\xff\xff\0\0", 24));

    const AssetArgs noise{.FullUrl = server.Serve("/noise", "noise")};
    EXPECT_EQ(Load(TextureLoader::LoadWebAsset(noise)), FailedData);
    EXPECT_EQ(Load(AudioLoader::LoadWebAsset(noise)), FailedData);
    // A missing local file throws at once instead of giving a status.
    EXPECT_THROW(TextureLoader::LoadFileAsset({.FullUrl = "/missing.png"}), Error);

    // A programming error is reported, and still frees the asset's place.
    EXPECT_EQ(Load(TextureLoader::LoadWebAsset({.FullUrl = noise.FullUrl, .AddAuthentication = true})), FailedData);
    EXPECT_THAT(TakeEngineErrors(),
                ElementsAre(testing::HasSubstr("authenticated upload/download of non-text assets")));
}

TEST_F(AssetTest, APictureKeptInMemoryIsCompressedAndReadsAsItWasDownloaded) {
    // Clear at the left, half clear at the top, with colours in its clear pixels that bleeding would change.
    Image picture(24, 12, {250, 10, 10, 0});
    // The first six columns keep their colour at alpha 0. The products stay within a byte: at most
    // 23 * 10 = 230 and 11 * 20 = 220.
    for (int y = 0; y < 12; ++y) {
        for (int x = 6; x < 24; ++x) picture.At(x, y) = {std::uint8_t(x * 10), 90, std::uint8_t(y * 20), 255};
    }
    picture.At(20, 11).a = 100;
    // Encodes the untouched picture from plain Rgba32, as the measure for the compressed one.
    const auto tga = [](const Image& image) {
        TextureAsset asset({}, std::make_shared<Texture>(image, TextureFormat::Rgba32, false));
        return asset.EncodeToTGA();
    };
    const auto asset = TextureLoader::LoadWebAsset({.FullUrl = server.Serve("/p.png", picture.EncodePng())});
    ASSERT_EQ(Load(asset), Complete);
    const auto format = ChooseBlockFormat(Texture::OfferedBlocks(), true);
    ASSERT_TRUE(format);
    // The worker that decoded it has encoded it too.
    EXPECT_EQ(asset->Texture->Format(), *format);
    EXPECT_TRUE(asset->Texture->IsReadable());
    // The texture is held in a block format, yet must give the very bytes that the uncompressed
    // picture gives.
    EXPECT_EQ(asset->EncodeToTGA(), tga(picture));

    const std::string address = server.Serve("/kept.png", picture.EncodePng());
    ASSERT_EQ(Load(TextureLoader::LoadWebAsset({.FullUrl = address, .SaveToDisk = true})), Complete);
    const auto kept = TextureDiskCache::LoadTexture(address);
    // The workers' results are taken in before the format and pixels are compared.
    TakeWorkersResults();
    EXPECT_EQ(kept->Format(), *format);
    EXPECT_EQ(kept->GetImage(), picture);
}

TEST_F(AssetTest, APictureSavedToDiskIsReadBackAndStaysInsideTheImageCache) {
    const std::string address = server.Serve("/a.png", Testing::MakePng()) + "?size=2";
    // Nothing is saved yet, and the cache answers with a placeholder, not with null.
    const auto placeholder = TextureDiskCache::LoadTexture(address);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->name, "image_load_error");

    const auto asset = TextureLoader::LoadWebAsset({.FullUrl = address, .SaveToDisk = true});
    EXPECT_EQ(Load(asset), Complete);
    // With SaveToDisk the asset itself keeps no texture; the picture is read through the cache.
    EXPECT_FALSE(asset->Texture);
    // Saved under size=2 and found under size=3: the query is no part of the cache's key.
    EXPECT_EQ(TextureDiskCache::LoadTexture(server.Url("/a.png?size=3"))->Width(), 2);

    const std::string images = dataFolder.Path() / "datacache/Images/";
    for (const auto& [name, folder] :
         {std::pair{"../../x.png", ""}, {"/etc/x.png", "a"}, {"x.png", ".."}, {"x", "/tmp"}}) {
        const auto path = TextureDiskCache::BuildTexturePath(name, folder);
        // The path is normalised first, since one that climbs out through ".." would still begin
        // with the right folder as text. Absolute names and folders must end up inside as well.
        EXPECT_THAT(path.lexically_normal().string(), StartsWith(images));
        TextureDiskCache::SaveTexture(path, "x");
        EXPECT_TRUE(TextureDiskCache::Exists(path));
        TextureDiskCache::DeleteTexture(path);
        EXPECT_FALSE(TextureDiskCache::Exists(path));
    }
}

TEST_F(AssetTest, APictureLargerThanItsKindOrDamagedFailsBeforeItIsUsed) {
    // What the content tool makes of each kind must pass; a picture that claims to be huge must not.
    const std::pair<PictureKind, std::array<int, 2>> baked[] = {{PictureKind::Thumbnail, {256, 256}},
                                                                {PictureKind::OutfitPicture, {540, 960}},
                                                                {PictureKind::Print, {384, 384}},
                                                                {PictureKind::StickerSheet, {384, 384}},
                                                                {PictureKind::LoadingImage, {540, 960}}};
    // Counted before the first load, to be compared at the end once every asset has been let go.
    const int textures = LiveCount(LiveKind::Texture);
    const auto load = [&](PictureKind kind, const Bytes& picture) {
        const auto asset = TextureLoader::LoadWebAsset({.FullUrl = server.Serve("/picture.png", picture)});
        asset->Kind = kind;
        return std::pair{Load(asset), asset->Texture};
    };
    for (const auto& [kind, size] : baked) {
        const int bound = LargestSide(kind);
        // A larger bound would let through a picture that the GPU cannot take.
        EXPECT_LE(bound, Graphics::Facts().largestTexture);
        const auto [status, texture] = load(kind, Image(size[0], size[1], {9, 9, 9, 255}).EncodePng());
        EXPECT_EQ(status, Complete) << bound;
        EXPECT_TRUE(texture && texture->IsDecoded() && texture->Height() == size[1]) << bound;
        // Exactly the bound passes and one pixel more is refused. A strip one pixel wide tests
        // that without a large picture.
        EXPECT_EQ(load(kind, Image(1, bound, {9, 9, 9, 255}).EncodePng()).first, Complete) << bound;
        // One is a pixel too tall, one only states a huge size, and one is damaged. All three must
        // fail without leaving a texture.
        for (const Bytes& refused : {Image(1, bound + 1).EncodePng(), LyingPng(8192, 8192), DamagedPng(64)}) {
            const auto [failed, none] = load(kind, refused);
            EXPECT_EQ(failed, FailedData) << bound << " " << refused.size();
            EXPECT_FALSE(none);
        }
    }
    EXPECT_THAT(Logged(LogLevel::Warn), testing::Contains(testing::HasSubstr("states 8192 x 8192 pixels")));
    EXPECT_EQ(LiveCount(LiveKind::Texture), textures);
}

TEST_F(AssetTest, ADamagedPictureLeavesNothingInTheImageCache) {
    const std::string address = server.Serve("/saved.png", NoisyPng(8));
    // Built from the address in the way the cache is expected to do it, so that the test can look
    // at the file itself.
    const auto path = TextureDiskCache::BuildTexturePath(StringExtensions::ToValidFileName(address));
    // A good copy goes in first, so that there is something the failed download must remove.
    EXPECT_EQ(Load(TextureLoader::LoadWebAsset({.FullUrl = address, .SaveToDisk = true})), Complete);
    EXPECT_EQ(TextureDiskCache::LoadTexture(address)->Width(), 8);

    for (const Bytes& damaged : {DamagedPng(64), LyingPng(8192, 8192)}) {
        server.Serve("/saved.png", damaged);
        EXPECT_EQ(Load(TextureLoader::LoadWebAsset({.FullUrl = address, .SaveToDisk = true})), FailedData);
        EXPECT_FALSE(TextureDiskCache::Exists(path)) << "an older copy would stand in for the damaged one";

        // The cache may have been written by someone else.
        TextureDiskCache::SaveTexture(path, damaged);
        // Reading a damaged file gives the placeholder and also deletes the file, so it is not met
        // again on the next read.
        EXPECT_EQ(TextureDiskCache::LoadTexture(address)->name, "image_load_error");
        EXPECT_FALSE(TextureDiskCache::Exists(path));
    }
}

// Each attempt sends the same asset again, so only the GUID tells one attempt from another.
struct RelayTest : DownloadTest {
    struct Host : Tracked, IRESTRequestListener {
        void SendRESTRequest(const std::string& guid, const std::string& url, const std::string& requestType,
                             const std::string& postData) override {
            guids.push_back(guid);
            // Only the latest request is kept, while the GUIDs of all attempts stay in order.
            request = {url, requestType, postData};
        }

        std::vector<std::string> guids, request;
    };

    /// Starts a new attempt, and gives its GUID.
    std::string Send() {
        // The host is registered only here, so a test that loads before its first Send meets no
        // host.
        RESTHelper::SetRequestListener(host);
        Requests().ScheduleSingle(asset, Into(reported), 1);
        // The step must bring the request to the host before its GUID is read, because back()
        // needs a list that is not empty.
        Step();
        return host.guids.back();
    }

    Host host;
    Statuses reported;
    std::shared_ptr<JsonAsset> asset = std::make_shared<JsonAsset>(
        AssetArgs{.FullUrl = "https://h/add/", .OperationType = HTTPMethod::POST, .AddAuthentication = true}, "a|b",
        false);
};

TEST_F(RelayTest, HandsTheRequestToTheHostAndTakesItsWholeAnswerOnce) {
    const std::string guid = Send();
    // The slash at the end of the address is dropped on the way to the host.
    EXPECT_THAT(host.request, ElementsAre("https://h/add", "POST", "a|b"));
    // The status is read whatever its case, and only the first two bars divide the line: the
    // content of "complete|c|d" is "c|d".
    RESTHelper::CompleteRESTRequest(guid + "|complete|c|d");
    // The GUID is used up by the first answer, so this one changes neither status nor text and
    // only leaves the warning.
    RESTHelper::CompleteRESTRequest(guid + "|FailedData|");
    EXPECT_THAT(reported, ElementsAre(Complete));
    EXPECT_EQ(asset->JsonText, "c|d");
    EXPECT_THAT(Logged(LogLevel::Warn), ElementsAre("Asset not found in REST Helper. This should never happen"));
}

TEST_F(RelayTest, NothingWaitsForEverOnAMissingHostOrABadAnswer) {
    // Without a host the load has to fail, not wait.
    EXPECT_EQ(Load(asset), FailedNetwork);
    // Each text is added to the GUID of a new attempt. A bare GUID, a status without its second
    // bar, one that ends nothing such as Progress, and an unknown word all end as FailedData.
    const std::pair<const char*, EntityStatus> cases[] = {
        {"|FailedNetwork|x", FailedNetwork}, {"|Cancelled|", Cancelled},  {"", FailedData},
        {"|Complete", FailedData},           {"|Progress|x", FailedData}, {"|nonsense|x", FailedData}};
    for (const auto& [answer, status] : cases) {
        RESTHelper::CompleteRESTRequest(Send() + answer);
        // Taking the list out empties it, so each round sees only its own status.
        EXPECT_EQ(std::exchange(reported, {}), Statuses{status}) << answer;
        // The text that was to be sent stays, so the same asset can go out again in the next
        // round.
        EXPECT_EQ(asset->JsonText, "a|b");
    }
}

TEST_F(RelayTest, ALateAnswerToACancelledAttemptDoesNothing) {
    const std::string old = Send();
    // Cancels the first attempt, and the same asset is then sent again under a new GUID.
    Requests().StopDownloads();
    const std::string fresh = Send();
    RESTHelper::CompleteRESTRequest(old + "|Complete|old");
    // The late answer must not touch the new attempt. Matched by asset instead of by GUID, it
    // would complete that one with "old".
    EXPECT_EQ(Requests().AssetsInFlight(), 1);
    RESTHelper::CompleteRESTRequest(fresh + "|Complete|new");
    // One status for each attempt, and none for the late answer.
    EXPECT_THAT(reported, ElementsAre(Cancelled, Complete));
    EXPECT_EQ(asset->JsonText, "new");
}

}  // namespace
}  // namespace PLIX::ZoruvARO
