/*
 * Tests PictureRequest against a local server, from the answer's arrival to the finished texture.
 * A request counts as done only after its picture has been decoded or refused, and the engine must
 * be stepped or pumped for that to happen. The later test leaves requests midway and then ends the
 * engine under one.
 */
#include "engine/graphics/picture_request.h"

#include "engine/graphics/texture.h"
#include "support/crafted_pictures.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace Kiro {
namespace {

using namespace Testing;
using testing::HasSubstr;

struct PictureRequestTest : EngineTest {
    /// Sends a request for this answer, and steps until it is done.
    std::unique_ptr<PictureRequest> Fetch(const Bytes& answer, int largestSide) {
        // The counter gives each answer a path of its own, so one test can fetch several.
        auto request =
            std::make_unique<PictureRequest>(server.Serve("/picture" + std::to_string(++served), answer), largestSide);
        request->Send();
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
        return request;
    }

    TestServer server;
    int served = 0;
};

TEST_F(PictureRequestTest, IsDoneOnlyOnceItsPictureIsJudged) {
    const auto sound = Fetch(NoisyPng(40), 40);
    ASSERT_TRUE(sound->Succeeded());
    const auto texture = sound->TakeTexture("Sound");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->IsDecoded());
    EXPECT_EQ(texture->Width(), 40);
    EXPECT_EQ(texture->Format(), TextureFormat::Rgb24);
    EXPECT_EQ(texture->name, "Sound");
    EXPECT_FALSE(sound->TakeTexture()) << "once only";
    EXPECT_EQ(sound->Body().size(), NoisyPng(40).size()) << "the answer stays as it came";

    // Each answer is paired with a piece of the fault it must cause. The limit is 39, so the
    // 40-pixel picture is one too large, while the damaged one fits and must be refused for its
    // damage.
    const std::pair<Bytes, const char*> refused[] = {
        {LyingPng(8192, 8192), "8192 x 8192"},
        {NoisyPng(40), "at most 39"},
        {DamagedPng(39), "damaged"},
        {"<html>", "not a picture"},
        {"", "empty"},
    };
    for (const auto& [answer, fault] : refused) {
        const auto request = Fetch(answer, 39);
        // The transfer itself succeeded, so callers must also check the texture or Fault to learn
        // that the picture was refused.
        EXPECT_TRUE(request->Succeeded()) << fault;
        EXPECT_FALSE(request->TakeTexture()) << fault;
        EXPECT_THAT(request->Fault(), HasSubstr(fault));
    }
    PictureRequest missing(server.Url("/missing"), 39);
    missing.Send();
    ASSERT_TRUE(StepUntil([&] { return missing.IsDone(); }));
    EXPECT_EQ(missing.GetResult(), WebRequest::Result::ProtocolError);
    // Fault speaks of the picture alone; a failed transfer is told by GetResult.
    EXPECT_EQ(missing.Fault(), "");
}

TEST_F(PictureRequestTest, CountsAsInFlightWhileItIsDecodedAndCanBeLeftMeanwhile) {
    const std::string address = server.Serve("/large", NoisyPng(1024));
    std::vector<std::unique_ptr<PictureRequest>> requests;
    for (int i = 0; i < 6; ++i) requests.push_back(std::make_unique<PictureRequest>(address, 1024));
    for (auto& request : requests) request->Send();
    // Once the server has answered, a request that is not done is being decoded, or soon will be.
    while (server.Requests().size() < requests.size()) WebRequest::Pump();
    for (int i = 0; i < 50; ++i) WebRequest::Pump();
    // Requests whose answers have arrived but whose pictures are still being decoded must be
    // included in the count.
    EXPECT_EQ(WebRequest::InFlight(), std::ranges::count_if(requests, [](auto& r) { return !r->IsDone(); }));

    // Which ones are still being decoded depends on how busy the machine is, but the workers are fewer than the
    // requests, so the last ones wait their turn.
    std::vector<std::size_t> waiting;
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (!requests[i]->IsDone()) waiting.push_back(i);
    // Two unfinished requests are needed, one to abort and one to destroy.
    ASSERT_GE(waiting.size(), 2u) << "the pictures were decoded before any could be left";
    const std::size_t aborted = waiting[0], dropped = waiting[1];
    requests[aborted]->Abort();
    // Destroys the request itself while its picture may be with a worker, whose result must then
    // go nowhere.
    requests[dropped].reset();
    WebRequest::WaitForAll(30);
    EXPECT_EQ(WebRequest::InFlight(), 0);
    EXPECT_EQ(requests[aborted]->GetResult(), WebRequest::Result::ConnectionError);
    // The dropped entry is now null and must not be dereferenced; the aborted one has no picture
    // to give.
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (i != aborted && i != dropped) EXPECT_TRUE(requests[i]->TakeTexture()) << i;

    // The engine's end leaves none of them waiting.
    requests.back() = std::make_unique<PictureRequest>(address, 1024);
    requests.back()->Send();
    while (server.Requests().size() < 7) WebRequest::Pump();
    for (int i = 0; i < 50; ++i) WebRequest::Pump();
    // The request outlives the engine here, and must end up done although nothing will pump it
    // again.
    engine.reset();
    EXPECT_TRUE(requests.back()->IsDone());
}

}  // namespace
}  // namespace Kiro
