/*
 * Runs HTTP requests side by side on one thread through libcurl's multi interface. Send fails,
 * answers from a local file, or creates a Transfer, which joins the shared multi handle and the
 * list of requests on the network. Each Pump first settles digested answers, then lets libcurl
 * work and ends the transfers that have finished. An answer that needs digestion goes to a worker
 * and into a second list, to be settled by a later Pump. Both lists hold plain pointers, so a
 * request has to leave them before it is destroyed.
 */
#include "engine/net/web_request.h"
#include "engine/core/clock.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/workers.h"
#include "engine/net/url.h"

namespace Kiro {

namespace {

constexpr long MostRedirects = 10;
constexpr long ReceiveBufferSize = 256 << 10;
constexpr std::size_t LargestReservation = 64 << 20;

std::vector<WebRequest*> inFlight;
std::vector<WebRequest*> digesting;
CURLM* connections = nullptr;

CURLM* Connections() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!connections) connections = curl_multi_init();
    return connections;
}

bool IsLoopback(std::string_view origin) {
    return origin.starts_with("http://127.0.0.1:") || origin.starts_with("http://localhost:");
}

float Share(curl_off_t done, curl_off_t total) { return total > 0 ? std::min(1.0f, float(done) / float(total)) : 0; }

}  // namespace

/// The part of a request that exists only while it is on the network.
struct WebRequest::Transfer {
    Transfer(WebRequest& owner, std::string_view origin) : request(owner), multi(Connections()) {
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_URL, Url::Normalize(request.url).value().c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A request that starts on HTTPS must not be led to plain HTTP by a redirect.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, origin.starts_with("https:") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MostRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (IsLoopback(origin)) Set(CURLOPT_NOPROXY, "127.0.0.1,localhost");
        Set(CURLOPT_TIMEOUT, long(std::max(request.timeout, 0)));
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_BUFFERSIZE, ReceiveBufferSize);
        Set(CURLOPT_ERRORBUFFER, error);
        Set(CURLOPT_WRITEFUNCTION, &OnData);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        Set(CURLOPT_NOPROGRESS, 0L);

        if (request.method == "POST" || request.method == "PUT") {
            // The size has to be set before the copy is made: libcurl would otherwise measure the
            // body as text, up to its first zero byte.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.upload.size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.upload.data());
            // A header without a value is left out. libcurl could otherwise announce a larger body
            // first and wait for the server's consent.
            AddHeader("Expect:");
            if (!request.FindHeader("Content-Type")) AddHeader("Content-Type: application/octet-stream");
        }
        if (request.method == "HEAD") Set(CURLOPT_NOBODY, 1L);
        // The upload options above select POST, so the name PUT has to be set over it; a verb such
        // as DELETE would go out as GET.
        if (request.method != "GET" && request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        for (const auto& [name, value] : request._headers) AddHeader(fmt::format("{}: {}", name, value));
        Set(CURLOPT_HTTPHEADER, headers);

        curl_multi_add_handle(multi, easy);
        inFlight.push_back(&request);
    }

    Transfer(const Transfer&) = delete;

    // The easy handle leaves the multi handle before it is cleaned up, and the header list is
    // freed last because the easy handle refers to it until then.
    ~Transfer() {
        std::erase(inFlight, &request);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void Set(CURLoption option, auto value) { curl_easy_setopt(easy, option, value); }
    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

    static std::size_t OnData(char* data, std::size_t, std::size_t size, void* context) {
        Transfer& transfer = *static_cast<Transfer*>(context);
        Bytes& received = transfer.received;
        // Taking fewer bytes than were offered makes libcurl end the transfer with a write error.
        // `received` never exceeds the limit, so the subtraction cannot wrap.
        if (size > LargestBody - received.size()) return 0;
        // A large body would otherwise be copied each time that it outgrows its buffer. The length that the server
        // gives only sets aside room, and only so much.
        if (received.empty()) {
            curl_off_t length = 0;
            if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
                received.reserve(std::min(std::size_t(length), LargestReservation));
        }
        received.append(data, size);
        return size;
    }

    static int OnProgress(void* context, curl_off_t toReceive, curl_off_t got, curl_off_t toSend, curl_off_t sent) {
        WebRequest& owner = static_cast<Transfer*>(context)->request;
        owner._downloadProgress = Share(got, toReceive);
        owner._uploadProgress = Share(sent, toSend);
        return 0;
    }

    /// Destroys this transfer.
    void End(CURLcode outcome) {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        // Answer and Fail take their text by value, so the body or the message has left this
        // object before they destroy it. No member may be touched afterwards.
        if (outcome == CURLE_OK) return request.Answer(code, std::move(received));
        // A connection that breaks after the headers keeps the code it was given, so a request can
        // show 200 and still be a connection error.
        request._responseCode = code;
        request.Fail(error[0] ? error : curl_easy_strerror(outcome));
    }

    WebRequest& request;
    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    Bytes received;
    char error[CURL_ERROR_SIZE] = {};
};

WebRequest::WebRequest(std::string address, std::string verb) : url(std::move(address)), method(std::move(verb)) {}

/// What a worker shares with the request that it digests. Whoever lets go last frees it.
struct WebRequest::Digesting {
    Bytes body;
    Settlement settlement;
    std::string failure;
    std::atomic<bool> done = false;
};

WebRequest::~WebRequest() { StopDigesting(); }

std::string* WebRequest::FindHeader(const std::string& name) {
    for (auto& [existing, value] : _headers) {
        if (strcasecmp(existing.c_str(), name.c_str()) == 0) return &value;
    }
    return nullptr;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    if (std::string* existing = FindHeader(name)) {
        *existing = std::move(value);
    } else {
        _headers.emplace_back(std::move(name), std::move(value));
    }
}

void WebRequest::Send() {
    if (_transfer || _digesting || IsDone()) throw std::logic_error("A web request can be sent only once");
    _sentAt = Time::WallClock();
    // A local file is read within this call, so the request may already be done when Send returns.
    if (const auto path = Url::LocalPath(url)) return ReadLocalFile(*path);

    const auto origin = Url::Origin(url);
    if (!origin) return Fail("Not an HTTP address");
    for (const auto& [name, value] : _headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos) return Fail("A header holds a line break");
    }
    _transfer = std::make_unique<Transfer>(*this, *origin);
}

void WebRequest::ReadLocalFile(const std::filesystem::path& path) {
    const std::filesystem::path folder = Paths().streamingAssets.lexically_normal();
    // Normalising resolves each `..` before the two paths are compared. The result is empty when
    // no relative path leads from the folder to the file; Files::Inside decides on the rest.
    const std::string relative = path.lexically_normal().lexically_relative(folder);
    const auto allowed = relative.empty() ? std::nullopt : Files::Inside(folder, relative);
    if (!allowed) return Fail("Only the streaming assets can be read as files");

    auto contents = Files::Read(*allowed);
    contents ? Answer(200, std::move(*contents)) : Answer(404, {});
}

void WebRequest::Answer(std::int64_t responseCode, Bytes body) {
    _transfer.reset();
    _responseCode = responseCode;
    if (responseCode >= 400 || !_digestion) {
        _body = std::move(body);
        return Conclude();
    }
    auto job = std::make_shared<Digesting>();
    job->body = std::move(body);
    _digesting = job;
    digesting.push_back(this);
    // The worker gets copies of the job pointer and of the digestion, but not `this`, since the
    // request may be gone before the work ends.
    Workers::Run([job, digestion = _digestion] {
        try {
            job->settlement = digestion(job->body);
        } catch (const std::exception& error) {
            job->failure = error.what();
        }
        // Pairs with the acquire in SettleDigested: a main thread that sees `done` also sees the
        // settlement and the failure, and knows that the digestion has finished reading the body.
        job->done.store(true, std::memory_order_release);
    });
}

void WebRequest::Conclude() {
    _result = _responseCode >= 400 ? Result::ProtocolError : Result::Success;
    if (_result == Result::ProtocolError) _error = fmt::format("HTTP {}", _responseCode);
}

void WebRequest::StopDigesting() {
    if (_digesting) std::erase(digesting, this);
    _digesting.reset();
}

void WebRequest::SettleDigested() {
    // Settling a request takes it out of the list, which is then walked afresh.
    for (bool settled = true; settled;) {
        settled = false;
        for (WebRequest* request : digesting) {
            if (!request->_digesting->done.load(std::memory_order_acquire)) continue;
            const std::shared_ptr<Digesting> job = request->_digesting;
            request->StopDigesting();
            request->_body = std::move(job->body);
            if (!job->failure.empty()) {
                request->Fail("Cannot read the answer: " + job->failure);
            } else {
                // The body is already in place, so the settlement can read or take it; Conclude
                // marks the request as done afterwards.
                if (job->settlement) job->settlement(*request);
                request->Conclude();
            }
            settled = true;
            break;
        }
    }
}

void WebRequest::Fail(std::string error) {
    _transfer.reset();
    StopDigesting();
    _result = Result::ConnectionError;
    _error = std::move(error);
}

void WebRequest::Abort() {
    if (!IsDone()) Fail("Request aborted");
}

void WebRequest::Dispose() {
    Abort();
    // Swapping with an empty value gives the memory back, whereas clear() may keep the buffer.
    Bytes().swap(upload);
    Bytes().swap(_body);
}

void WebRequest::Wait() {
    for (Pump(); _transfer || _digesting; Pump()) {
        _transfer ? void(curl_multi_poll(Connections(), nullptr, 0, 50, nullptr))
                  : std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WebRequest::WaitForAll(double patience) {
    // Time counts from each request's own Send: with a patience of 5, a request sent 3 seconds ago
    // holds the wait for about 2 more.
    const auto isYoung = [&](const WebRequest* request) { return Time::WallClock() < request->_sentAt + patience; };
    for (Pump(); std::ranges::any_of(inFlight, isYoung) || std::ranges::any_of(digesting, isYoung); Pump()) {
        // The poll returns early on network activity, and after 10 ms at the latest, so that
        // finished digestions are noticed while transfers are still under way.
        inFlight.empty() ? std::this_thread::sleep_for(std::chrono::milliseconds(1))
                         : void(curl_multi_poll(connections, nullptr, 0, 10, nullptr));
    }
}

int WebRequest::InFlight() { return int(inFlight.size() + digesting.size()); }

void WebRequest::Pump() {
    SettleDigested();
    // A listed request has been through Connections, so `connections` is set beyond this point.
    if (inFlight.empty()) return;
    int remaining = 0;
    curl_multi_perform(connections, &remaining);
    while (const CURLMsg* message = curl_multi_info_read(connections, &remaining)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // End removes the easy handle, which makes `message` invalid; the result is passed by
        // value before that.
        transfer->End(message->data.result);
    }
}

void WebRequest::Shutdown() {
    while (!inFlight.empty()) inFlight.back()->Abort();
    while (!digesting.empty()) digesting.back()->Abort();
    // The multi handle goes after its transfers have been removed. Leaving null behind lets
    // Connections make a new one if another request is sent.
    if (connections) curl_multi_cleanup(std::exchange(connections, nullptr));
}

}  // namespace Kiro
