#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.h"

namespace Kiro {

/// One HTTP exchange that never blocks a frame: Send starts it, and the engine moves it along at the start of each
/// frame. Redirects are followed and TLS certificates verified. A `file:` address or an absolute path reaches only
/// the streaming-assets folder. Destroying a request aborts it. Main thread only.
///
///     WebRequest request(url);
///     request.Send();
///     co_await Until{[&] { return request.IsDone(); }};
class WebRequest {
public:
    enum class Result {
        Pending,
        Success,
        ConnectionError,  ///< No whole answer: refused, timed out, cut off or aborted.
        ProtocolError,    ///< An answer with a code of 400 or more.
    };

    /// A longer answer is cut off and counts as a connection error.
    static constexpr std::size_t LargestBody = 256 << 20;

    explicit WebRequest(std::string address, std::string verb = "GET");
    WebRequest(const WebRequest&) = delete;
    virtual ~WebRequest();

    const std::string url;
    const std::string method;
    Bytes upload;     ///< The body of a POST or PUT.
    int timeout = 0;  ///< Seconds for the whole exchange; 0 for no limit.

    /// Replaces a header of the same name. A line break in either text fails the request.
    void SetHeader(std::string name, std::string value);

    /// Once only.
    virtual void Send();
    /// Does nothing to a request that is done.
    void Abort();
    /// Aborts, and lets go of the bodies. Result, code and error stay.
    void Dispose();
    /// Blocks until the request is done. For the rare caller that cannot go on without the answer.
    void Wait();

    bool IsDone() const { return _result != Result::Pending; }
    bool Succeeded() const { return _result == Result::Success; }
    Result GetResult() const { return _result; }
    /// 0 when no answer came.
    std::int64_t ResponseCode() const { return _responseCode; }
    /// Empty unless the request failed.
    const std::string& Error() const { return _error; }
    /// The answer's body once the request is done; empty after a connection error.
    const Bytes& Body() const { return _body; }
    /// The body, for one that keeps it: it is empty here afterwards.
    Bytes TakeBody() { return std::exchange(_body, {}); }

    float DownloadProgress() const { return Succeeded() ? 1 : _downloadProgress; }
    float UploadProgress() const { return Succeeded() ? 1 : _uploadProgress; }

    /// How many requests have been sent and are not yet done.
    static int InFlight();
    /// Blocks until every request is done, or has been under way for this many seconds. Between frames, it makes the
    /// frame in which a quick answer arrives the same in every run.
    static void WaitForAll(double patience);

    /// For the engine's loop only.
    static void Pump();
    static void Shutdown();

protected:
    /// Runs on the main thread, at the start of a frame, just before a digested request is done.
    using Settlement = std::function<void(WebRequest&)>;
    /// Work that a whole answer needs before the request counts as done, and that is too slow for a frame, such as
    /// decoding a picture. It runs on a worker thread, sees only the body, and must not reach the request itself: a
    /// request that is aborted or destroyed meanwhile does not wait for it, and its settlement is dropped.
    using Digestion = std::function<Settlement(std::string_view body)>;

    /// For answers without an error code. Before Send.
    void DigestWith(Digestion digestion) { _digestion = std::move(digestion); }
    /// Ends the request without the network.
    void Answer(std::int64_t responseCode, Bytes body);

private:
    struct Transfer;
    struct Digesting;

    std::string* FindHeader(const std::string& name);
    void ReadLocalFile(const std::filesystem::path& path);
    void Fail(std::string error);
    void Conclude();
    void StopDigesting();
    static void SettleDigested();

    std::vector<std::pair<std::string, std::string>> _headers;
    std::unique_ptr<Transfer> _transfer;
    Digestion _digestion;
    std::shared_ptr<Digesting> _digesting;
    double _sentAt = 0;
    Result _result = Result::Pending;
    std::int64_t _responseCode = 0;
    std::string _error;
    Bytes _body;
    float _downloadProgress = 0;
    float _uploadProgress = 0;
};

}  // namespace Kiro
