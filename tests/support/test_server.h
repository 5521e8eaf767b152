#pragma once

#include <mutex>
#include <vector>

#include "host/services/http_server.h"

namespace Testing {

/// A real HTTP server on loopback that gives set answers, 404 by default, and remembers what it was asked.
class TestServer {
public:
    TestServer();

    /// Returns the address of the path.
    std::string Serve(const std::string& path, std::string body) { return Serve(path, {.body = std::move(body)}); }
    std::string Serve(const std::string& path, StandIn::HttpReply reply);
    /// `how` is a text that Fault::Parse reads.
    void Fail(const std::string& text, std::string_view how);
    /// Ends all faults, and answers the requests that stall.
    void Recover() { _server.GetFaults().Clear(); }

    std::string Url(const std::string& path = "") const { return _server.Url() + path; }
    /// Those that were answered without a fault.
    std::vector<StandIn::HttpRequest> Requests() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, StandIn::HttpReply> _replies;
    std::vector<StandIn::HttpRequest> _requests;
    StandIn::HttpServer _server;
};

}  // namespace Testing
