/*
 * Answers from a table of replies by path and records each request that reaches the handler. The
 * test and the handler share both under one mutex.
 */
#include "support/test_server.h"

namespace Testing {

using namespace StandIn;

TestServer::TestServer() {
    _server.Bind(0);
    _server.Start([this](const HttpRequest& request) {
        const std::scoped_lock lock(_mutex);
        _requests.push_back(request);
        // Checked first, so that an unknown path adds no entry to the table.
        return _replies.contains(request.path) ? _replies[request.path] : HttpReply{.status = 404};
    });
}

// Serving a path again replaces its reply.
std::string TestServer::Serve(const std::string& path, HttpReply reply) {
    const std::scoped_lock lock(_mutex);
    _replies[path] = std::move(reply);
    return Url(path);
}

void TestServer::Fail(const std::string& text, std::string_view how) {
    _server.GetFaults().Add(text, Fault::Parse(how).value());
}

std::vector<HttpRequest> TestServer::Requests() const {
    const std::scoped_lock lock(_mutex);
    return _requests;
}

}  // namespace Testing
