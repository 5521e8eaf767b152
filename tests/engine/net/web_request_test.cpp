/*
 * Runs web requests against a local test server and checks how they end, then checks the URL
 * helpers without an engine. A request is sent, carried on while the engine steps or the caller
 * waits, and read once it is done. The server can be told to fail a path in a given way, which
 * lets the tests tell HTTP errors from broken connections. File addresses go through the same
 * requests and depend on the folders the engine was built with.
 */
#include "engine/net/web_request.h"

#include "engine/net/url.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace Kiro {
namespace {

using enum WebRequest::Result;

struct WebRequestTest : Testing::EngineTest {
    // A fatal assertion returns from this helper only, so a request that never finishes is
    // recorded as a failure while the calling test goes on.
    void Run(WebRequest& request) {
        request.Send();
        ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    }

    Testing::TestServer server;
};

TEST_F(WebRequestTest, SendsHeadersAndBodyAndFollowsRedirects) {
    // 3 << 20 is 3 MiB, more than a socket usually hands over in one read, so the body has to be
    // joined from parts.
    const Bytes large(3 << 20, 'x');
    server.Serve("/large", large);
    WebRequest download(server.Serve("/moved", {.status = 302, .headers = {{"Location", "/large"}}}));
    Run(download);
    EXPECT_TRUE(download.Body() == large);

    WebRequest post(server.Serve("/post", {.status = 201}), "POST");
    // The explicit length keeps the zero byte and what follows; a bare literal would end after the
    // a.
    post.upload = Bytes("a\0b", 3);
    post.SetHeader("X-Test", "old");
    // Header names ignore case, so this replaces the first value instead of adding a second
    // header.
    post.SetHeader("x-test", "new");
    post.Send();
    // Wait has to finish the request by itself, as no frame is stepped here.
    post.Wait();
    EXPECT_EQ(post.ResponseCode(), 201);
    EXPECT_EQ(server.Requests().back().body, post.upload);
    EXPECT_EQ(server.Requests().back().Header("x-test"), "new");
}

TEST_F(WebRequestTest, TellsAnErrorCodeFromAMissingOrPartialAnswer) {
    for (const auto& [how, result] : {std::pair{"503", ProtocolError},
                                      {"drop", ConnectionError},
                                      {"truncate", ConnectionError},
                                      {"stall", ConnectionError}}) {
        server.Fail(how, how);
        WebRequest request(server.Serve(std::string("/") + how, "a whole answer"));
        // A stalled answer would never end without a time limit.
        request.timeout = how == std::string("stall") ? 1 : 0;
        Run(request);
        EXPECT_EQ(request.GetResult(), result) << how;
        // A failed request gives out no body, so a truncated answer cannot be taken for a whole
        // one.
        EXPECT_EQ(request.Body(), "") << how;
        EXPECT_NE(request.Error(), "") << how;
    }
}

TEST_F(WebRequestTest, AStalledRequestBlocksNoFrameAndEndsWithItsOwnerOrTheEngine) {
    server.Fail("/", "stall");
    WebRequest aborted(server.Url("/a")), outlivesEngine(server.Url("/b"));
    auto destroyed = std::make_unique<WebRequest>(server.Url("/c"));
    for (WebRequest* request : {&aborted, &outlivesEngine, destroyed.get()}) request->Send();
    Step(10);
    EXPECT_EQ(WebRequest::InFlight(), 3);

    // Abort and the destructor both take effect without another step, which brings the count from
    // 3 to 1.
    aborted.Abort();
    destroyed.reset();
    EXPECT_EQ(aborted.GetResult(), ConnectionError);
    EXPECT_EQ(WebRequest::InFlight(), 1);
    // The request object is still alive when the engine goes, so shutdown has to mark it done for
    // callers that poll it.
    engine.reset();
    EXPECT_TRUE(outlivesEngine.IsDone());
}

TEST_F(WebRequestTest, ReadsFilesOfTheStreamingAssetsOnlyAndRefusesForgedHeaders) {
    const auto folder = dataFolder.Path() / "streaming assets";
    const std::string secret = dataFolder.Path() / "secret";
    // Normalize must escape the percent sign in this name, or it would read as the start of an
    // escape sequence.
    Files::Replace(folder / "100%.txt", "inside");
    Files::Replace(secret, "outside");
    // The folders are set when the engine is built, so the fixture's engine is replaced by one
    // with its own streaming assets folder. The other file lies one level above that folder.
    engine.reset();
    engine.emplace(EngineSettings{.folders = {.resources = Folders::BesideProgram({}).resources,
                                              .streamingAssets = folder,
                                              .persistentData = dataFolder.Path()}});

    WebRequest inside(Url::Normalize((folder / "100%.txt").native()).value());
    Run(inside);
    EXPECT_EQ(inside.Body(), "inside");

    // The file outside is tried as a plain path, as a file address, through escaped parent dots
    // and through a redirect from the server. The folder check therefore has to follow decoding
    // and cover redirect targets too.
    const std::string redirect = server.Serve("/r", {.status = 302, .headers = {{"Location", "file://" + secret}}});
    for (const std::string& address : {secret, "file://" + secret, "file://" + folder.string() + "/%2e%2e/secret",
                                       redirect, std::string("ftp://x/")}) {
        WebRequest outside(address);
        Run(outside);
        EXPECT_EQ(outside.GetResult(), ConnectionError) << address;
    }

    WebRequest forged(server.Serve("/fine", "fine"));
    // Sent as it stands, the line break would start a second header, so the request fails instead.
    forged.SetHeader("X-Test", "a\r\nX-Other: b");
    Run(forged);
    EXPECT_EQ(forged.GetResult(), ConnectionError);
}

TEST(Url, FindsOriginsAndEscapesSegments) {
    EXPECT_EQ(Url::Origin("https://example.test/a?b"), "https://example.test:443");
    // What stands before the @ is user information, not the host; the port 80 in the result is the
    // default for http.
    EXPECT_EQ(Url::Origin("http://127.0.0.1:80@example.test/"), "http://example.test:80");
    EXPECT_EQ(Url::Origin("example.test/a"), std::nullopt);
    EXPECT_EQ(Url::Escape("a.b/c d&"), "a.b%2Fc%20d%26");
    // Dots are left alone inside a name, but a segment of just two dots would mean the parent
    // folder.
    EXPECT_EQ(Url::Escape(".."), "%2E%2E");
}

TEST(Url, ResolvesAReferenceAsALinkOnThePageAtTheBase) {
    const std::string base = "http://example.test:81/pre/avatar/GetAllItems";
    const std::tuple<std::string, std::string, std::optional<std::string>> cases[] = {
        {base, "../thumbnails/a b.png", "http://example.test:81/pre/thumbnails/a%20b.png"},
        {base, "/thumbnails/a.png", "http://example.test:81/thumbnails/a.png"},
        {base, "https://other.test/a.png", "https://other.test/a.png"},
        {"", "https://other.test/a.png", std::nullopt},
        {"{service}/avatar", "a.png", std::nullopt},
        {base, std::string("a\0b", 3), std::nullopt},
    };
    // From /pre/avatar/GetAllItems, the last segment is dropped and .. removes avatar, which
    // leaves /pre/ for the thumbnails. A base that is no address gives nothing, even when the
    // reference is complete in itself.
    for (const auto& [from, reference, resolved] : cases)
        EXPECT_EQ(Url::Resolve(from, reference), resolved) << reference;
}

}  // namespace
}  // namespace Kiro
