#include <gmock/gmock.h>

#include "engine/net/web_request.h"
#include "support/host_locale.h"
#include "support/test_server.h"

namespace {

TEST(HttpServer, NamesHeadersInLowerCaseInATurkishLocaleToo) {
    // Whose tolower keeps I as it is.
    const Testing::InLocale turkish("tr_TR.UTF-8");
    // Made after the locale is set, so that it handles the request under it.
    Testing::TestServer server;
    {
        Kiro::WebRequest request(server.Serve("/", "{}"));
        request.SetHeader("X-PLIX-EdgeAuth", "token");
        request.Send();
        request.Wait();
        EXPECT_EQ(request.ResponseCode(), 200);
    }
    Kiro::WebRequest::Shutdown();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("x-plix-edgeauth"), "token");
}

}  // namespace
