/*
 * Serves HTTP on the loopback address and spoils answers on demand. A worker thread wraps each
 * accepted socket in a Connection and lets the library parse the request, which reaches Respond as
 * an HttpRequest. Respond draws a fault, if there is one, and otherwise passes the request to the
 * handler through Answer. Faults that hang up write to the Connection directly or mute it, so the
 * library's own reply goes nowhere. The stopping flag is shared by the Listener and its
 * Connections and ends their waits. Bind must come before Start.
 */
#include "host/services/http_server.h"

#include <httplib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

namespace StandIn {

namespace {

// A stalled or late request keeps its worker while it waits, so sixteen of them at once hold up
// all other requests.
constexpr std::size_t Workers = 16;
constexpr std::size_t LargestRequestBody = 1 << 20;
constexpr int PollMilliseconds = 20;
constexpr int PatienceMilliseconds = 10'000;

/// One caller's socket. The library's own stream can neither fall silent nor notice that the server is stopping.
class Connection : public httplib::Stream {
public:
    Connection(socket_t accepted, const std::atomic<bool>& stopping) : _socket(accepted), _stopping(stopping) {}

    ~Connection() override {
        // Closing with unread input would reset the connection and could cost the caller its answer.
        shutdown(_socket, SHUT_WR);
        // Reads only what has already arrived: MSG_DONTWAIT ends the loop as soon as the buffer is
        // empty, so a caller that stays connected cannot hold up the close.
        for (char unread[4096]; recv(_socket, unread, sizeof unread, MSG_DONTWAIT) > 0;) {
        }
        close(_socket);
    }

    /// Nothing written from now on reaches the caller.
    void Mute() { _muted = true; }
    /// Waits a moment for the caller to hang up or the server to stop.
    bool Ends() const { return Poll(POLLRDHUP) || _stopping; }

    void WriteAll(std::string_view data) {
        // A send may take only part of the data, so what was taken is cut off the front and the
        // rest tried again. A failed or muted write ends the loop and drops the remainder.
        for (ssize_t sent = 0; !data.empty() && (sent = write(data.data(), data.size())) > 0;) data.remove_prefix(sent);
    }

    bool is_readable() const override { return WaitFor(POLLIN); }
    bool is_writable() const override { return !_muted && WaitFor(POLLOUT); }
    ssize_t read(char* data, std::size_t size) override { return is_readable() ? recv(_socket, data, size, 0) : -1; }
    ssize_t write(const char* data, std::size_t size) override {
        // MSG_NOSIGNAL turns a write to a caller that has gone into an error; without it SIGPIPE
        // could end the whole process.
        return is_writable() ? send(_socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int&) const override { ip = "127.0.0.1"; }
    void get_local_ip_and_port(std::string& ip, int&) const override { ip = "127.0.0.1"; }
    socket_t socket() const override { return _socket; }

private:
    bool Poll(short events) const {
        pollfd watched{.fd = _socket, .events = events};
        // Hang-ups and socket errors count as well, since poll reports those whether or not they
        // were asked for.
        return poll(&watched, 1, PollMilliseconds) > 0;
    }

    bool WaitFor(short events) const {
        // Waits in short slices, 500 of 20 ms for the full 10 seconds, so that a stopping server
        // is noticed after about one slice and not at the end of the wait.
        for (int waited = 0; waited < PatienceMilliseconds && !_stopping; waited += PollMilliseconds) {
            if (Poll(events)) return true;
        }
        return false;
    }

    socket_t _socket;
    const std::atomic<bool>& _stopping;
    bool _muted = false;
};

/// The library hands its handlers no stream, but calls them on the thread that serves the connection.
thread_local Connection* connection = nullptr;

}  // namespace

std::string Lowered(std::string text) {
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return text;
}

namespace {

HttpRequest Translate(const httplib::Request& source) {
    // A name that was sent twice keeps one value: building the map of queries keeps the first it
    // meets, while the assignment below keeps the last header.
    HttpRequest request{.method = source.method,
                        .target = source.target,
                        .path = source.path,
                        .queries = {source.params.begin(), source.params.end()},
                        .body = source.body};
    for (const auto& [name, value] : source.headers) {
        request.headers[Lowered(name)] = value;
    }
    return request;
}

std::string Noise() {
    std::string noise(512, '\0');
    // The generator starts from its default seed, so the noise is the same 512 bytes on each call
    // and a failure can be repeated.
    std::ranges::generate(noise, std::minstd_rand());
    return noise;
}

}  // namespace

class HttpServer::Listener : public httplib::Server {
public:
    Listener() {
        new_task_queue = [] { return new httplib::ThreadPool(Workers); };
        set_payload_max_length(LargestRequestBody);
        set_tcp_nodelay(true);
        // The library's default would let two servers share one port without a word.
        set_socket_options([](socket_t listening) {
            const int on = 1;
            setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            HttpReply reply = Respond(Translate(request));
            response.status = reply.status;
            response.headers.insert(reply.headers.begin(), reply.headers.end());
            response.set_header("Content-Type", reply.contentType);
            response.body = std::move(reply.body);
        };
        Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    }

    ~Listener() override {
        // Must be set before the join, because workers inside a stall, a late fault or a socket
        // wait leave their loops only when they see it.
        _stopping = true;
        if (!_thread.joinable()) {
            // A server that was bound but not started has no running loop for stop() to end, so
            // its socket is closed by hand.
            if (port > 0) close(svr_sock_);
            return;
        }
        stop();
        _thread.join();
    }

    bool Bind(int wanted) {
        port = wanted == 0 ? bind_to_any_port("127.0.0.1") : bind_to_port("127.0.0.1", wanted) ? wanted : -1;
        // The library's queue of five connections is shorter than one burst of downloads.
        return port > 0 && ::listen(svr_sock_, SOMAXCONN) == 0;
    }

    void Start(HttpServer::Handler handler) {
        if (port <= 0) throw std::logic_error("The server has no port");
        // Stored before the thread starts, since the first request may come in at once and Answer
        // reads the handler without a lock.
        _handler = std::move(handler);
        _thread = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
    }

    int port = -1;
    Faults faults;

private:
    bool process_and_close_socket(socket_t accepted) override {
        Connection stream(accepted, _stopping);
        // Set before process_request, which calls Respond on this same thread. The stream lives on
        // this stack frame, so the pointer is good only during that call.
        connection = &stream;
        bool closed = false;
        // The second argument tells the library to close after this answer, so a connection
        // carries one request and its fault cannot touch a later one.
        return process_request(stream, true, closed, nullptr);
    }

    HttpReply Respond(const HttpRequest& request) {
        // Read before Take. In the other order, a Clear between the two could move the generation
        // from 0 to 1 and wait for this late request, which would take 1 as its start and wait for
        // 2, so that neither went on.
        const int generation = faults.Generation();
        const auto fault = faults.Take("http://" + request.Header("host") + request.target);
        if (!fault) return Answer(request);
        // What the services did, when the fault is only to cost the caller the answer.
        const std::optional<HttpReply> done = fault->afterWork ? std::optional(Answer(request)) : std::nullopt;

        switch (fault->kind) {
            case Fault::Kind::Status: return {.status = fault->status};
            case Fault::Kind::Garbage: return {.body = Noise(), .contentType = "application/octet-stream"};
            case Fault::Kind::Drop: break;
            case Fault::Kind::Truncate: {
                // Without work done beforehand, only a GET is passed to the handler for a real
                // body; other methods get noise, so that nothing is changed on their behalf.
                const std::string body = done ? done->body : request.method == "GET" ? Answer(request).body : Noise();
                // Announces one byte more than the body has, so that even an empty body arrives
                // cut short. For 512 bytes of noise the header says 513 and 256 follow.
                connection->WriteAll("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size() + 1) +
                                     "\r\n\r\n");
                connection->WriteAll(std::string_view(body).substr(0, body.size() / 2));
                break;
            }
            case Fault::Kind::Stall:
                // Each turn waits up to 20 ms inside Ends, so the loop does not spin. If the
                // caller hangs up first, a request not yet carried out stays that way.
                while (!connection->Ends()) {
                    if (faults.Generation() != generation) return done ? *done : Answer(request);
                }
                break;
            case Fault::Kind::Late: {
                while (faults.Generation() == generation && !_stopping) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                // The work comes before EndLate, because Clear returns on the promise that late
                // requests have been carried out. EndLate is reached when the server stops too, or
                // a waiting Clear would hang.
                std::optional<HttpReply> reply = _stopping ? std::nullopt : std::optional(Answer(request));
                faults.EndLate();
                if (reply && !connection->Ends()) return *reply;
                break;
            }
        }
        // The library still tries to send the empty reply returned here. Muting makes that write
        // fail, so the caller sees only the connection close.
        connection->Mute();
        return {};
    }

    HttpReply Answer(const HttpRequest& request) const {
        try {
            return _handler(request);
        } catch (const HttpError& error) {
            return {error.status, error.what(), "text/plain"};
        } catch (const std::exception& error) {
            std::cerr << "A request to the services failed: " + std::string(error.what()) + "\n";
            return {500, "The service has failed", "text/plain"};
        }
    }

    HttpServer::Handler _handler;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

HttpServer::HttpServer() : _listener(std::make_unique<Listener>()) {}
// Defined here, where Listener is a complete type, as the unique_ptr needs in order to delete it.
HttpServer::~HttpServer() = default;

bool HttpServer::Bind(int port) { return _listener->Bind(port); }
void HttpServer::Start(Handler handler) { _listener->Start(std::move(handler)); }
int HttpServer::Port() const { return _listener->port; }
std::string HttpServer::Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }
Faults& HttpServer::GetFaults() { return _listener->faults; }

}  // namespace StandIn
