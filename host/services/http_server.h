#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/services/faults.h"

namespace StandIn {

/// Header names, ids and type names are compared whatever their letter case. Only A to Z change, whatever the locale:
/// the C library's tolower keeps I as it is in a Turkish one.
std::string Lowered(std::string text);

struct HttpRequest {
    std::string method;
    std::string target;  ///< Path and query as they were sent.
    std::string path;    ///< Decoded.
    std::map<std::string, std::string> queries;
    std::map<std::string, std::string> headers;  ///< By their names in lower case.
    std::string body;

    /// Empty when it was not sent.
    std::string Query(const std::string& name) const { return queries.contains(name) ? queries.at(name) : ""; }
    std::string Header(const std::string& name) const { return headers.contains(name) ? headers.at(name) : ""; }
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
};

/// Thrown by a handler to answer with this status and the message.
class HttpError : public std::runtime_error {
public:
    HttpError(int code, const std::string& message) : std::runtime_error(message), status(code) {}

    int status;
};

/// An HTTP server on 127.0.0.1 that can be told to misbehave.
class HttpServer {
public:
    /// Called on several threads at once. Any exception but an HttpError is answered with 500.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    HttpServer();
    /// Hangs up on whoever still waits.
    ~HttpServer();

    /// Port 0 takes any free one. False when the port cannot be had.
    bool Bind(int port);
    /// After Bind. Returns once requests are being taken.
    void Start(Handler handler);

    int Port() const;
    /// "http://127.0.0.1:<port>"
    std::string Url() const;
    Faults& GetFaults();

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

}  // namespace StandIn
