/*
 * Sends requests through a relay to two local servers, of which only the first shares the origin
 * that the relay was given along with its token. Answers come back as text, "id|status|body", and
 * are collected by stepping the engine.
 */
#include "host/desktop/relay.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"
#include "support/test_server.h"

namespace Desktop {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class HostRelay : public Testing::EngineTest {
protected:
    // Gathers answers over as many steps as it takes until nothing is pending. They may finish in
    // any order.
    std::vector<std::string> Answers() {
        std::vector<std::string> answers;
        EXPECT_TRUE(StepUntil([&] {
            std::ranges::move(relay.TakeAnswers(), std::back_inserter(answers));
            return relay.Pending() == 0;
        }));
        return answers;
    }

    // The servers stand before the relay, whose initializer asks one for its address.
    Testing::TestServer services, stranger;
    Relay relay{services.Url("/appconfig"), "secret"};
};

TEST_F(HostRelay, GivesTheTokenOnlyToTheServicesEvenAcrossARedirect) {
    const std::string elsewhere = stranger.Serve("/outfits", "theirs");
    // A bar inside the body is passed on as it is, so only the first two bars separate fields.
    relay.Begin("a", services.Serve("/outfits", "ours|too"), "POST", "{}");
    relay.Begin("b", elsewhere, "GET", "");
    relay.Begin("c", services.Serve("/moved", {.status = 302, .headers = {{"Location", elsewhere}}}), "GET", "");
    EXPECT_THAT(Answers(), UnorderedElementsAre("a|Complete|ours|too", "b|Complete|theirs", "c|Complete|theirs"));
    for (const auto& request : services.Requests()) EXPECT_EQ(request.Header("authorization"), "Bearer secret");
    for (const auto& request : stranger.Requests()) EXPECT_EQ(request.Header("authorization"), "");
}

TEST_F(HostRelay, AnswersEveryRequestOnce) {
    // Keeps the wait for the stalled address short.
    relay.timeoutSeconds = 1;
    services.Fail("silent", "stall");
    for (const std::string& url :
         {services.Url("/missing"), services.Url("/silent"), std::string("file:///etc/passwd"), std::string()}) {
        relay.Begin("g", url, "GET", "");
        EXPECT_THAT(Answers(), ElementsAre("g|FailedNetwork|")) << url;
    }
}

}  // namespace Desktop
