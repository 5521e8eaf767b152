/*
 * Takes one asset's request from its address to a verdict. Process is the routine that drives it:
 * Begin builds the address and sends the request, frames pass until the answer is there, and
 * JudgeAnswer has the subclass read it and turns the outcome into a status. Finish then passes
 * that status on, after a failure by way of FailAsset. The steps share Args, Status and
 * WebRequest, and the attempt number tells a suspended routine whether it still counts.
 */
#include "assets/entities/asset.h"

#include <algorithm>
#include <array>

#include "assets/entities/request_operator.h"
#include "assets/entities/rest_helper.h"
#include "engine/core/console.h"
#include "engine/math/vector.h"
#include "engine/net/url.h"
#include "frame/logger.h"

namespace PLIX::ZoruvARO {

using enum EntityStatus;

namespace {

constexpr std::string_view Category = ZoruvAROLogCategories::Asset;

std::string AcceptHeader(ResponseRequest type) {
    // The order must follow the values of ResponseRequest: 1 gives "application/xml". A value past
    // the end makes at() throw.
    constexpr std::array Subtypes{"none", "xml", "json", "octet-stream"};
    return std::string("application/") + Subtypes.at(std::size_t(type));
}

/// The brick-data service takes revision and platform as the last two path segments.
std::optional<std::string> WithPathSegments(std::string address, const TextPairs& queries) {
    // The order of the names is the order of the segments: revision 3 and platform "ios" add
    // "/3/ios". If either query is missing there is no address, and Begin fails.
    for (const char* name : {"Revision", "Platform"}) {
        const auto query = std::ranges::find(queries, name, &TextPairs::value_type::first);
        if (query == queries.end()) return std::nullopt;
        address += "/" + Url::Escape(query->second);
    }
    return address;
}

void AppendQuery(std::string& address, std::string_view name, std::string_view value) {
    // The first pair added to "host/a" gives "host/a?x=1", the next one "host/a?x=1&y=2".
    address += address.find('?') == address.npos ? '?' : '&';
    address += Url::Escape(name) + "=" + Url::Escape(value);
}

}  // namespace

Asset::Asset(AssetArgs args) : Args(std::move(args)) {
    if (Approximately(Args.Timeout, 0)) Args.Timeout = DefaultTimeoutInterval;
}

float Asset::Progress() const {
    if (IsComplete()) return 1;
    if (Status != EntityStatus::Progress || !WebRequest) return 0;
    return Args.OperationType == HTTPMethod::GET ? WebRequest->DownloadProgress() : WebRequest->UploadProgress();
}

std::optional<std::string> Asset::BuildAddress() const {
    std::string text = Args.FullUrl;
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    auto address = Url::Normalize(text);
    if (!address) return std::nullopt;
    // Drops trailing slashes, so that appended segments do not follow a double one: "host/a//"
    // becomes "host/a". If nothing but slashes is there, npos + 1 is 0 and the whole text goes.
    address->erase(address->find_last_not_of('/') + 1);

    // Where the application happens to be installed must not decide how a local file is asked for.
    const auto mentions = [&](const char* word) {
        return !address->starts_with("file:") && address->find(word) != std::string::npos;
    };
    // The words count anywhere in the address. A brick address with other than two queries takes
    // the ordinary query form below.
    if (mentions("decoration") || (mentions("brick") && Args.Queries.size() == 2)) {
        return WithPathSegments(*address, Args.Queries);
    }
    if (Args.SuppressResponseCode) AppendQuery(*address, "suppressResponseCodes", "true");
    for (const auto& [name, value] : Args.Queries) {
        if (!value.empty()) AppendQuery(*address, name, value);
    }
    return address;
}

Routine Asset::Process(EntityResultHandler handler) {
    // Keeps the asset alive while the routine is suspended, even if its other owners let go.
    const EntityPtr self = shared_from_this();
    // Compared after each wait, so that a routine whose attempt is over leaves without touching
    // the status or calling the handler.
    const std::uint64_t attempt = Attempt();
    Status = EntityStatus::Progress;
    _awaitsAnother = false;
    const Ref<RequestOperator> requests = RequestOperator::Instance();

    // A refused answer may have the request made once more, never twice.
    for (bool askedAgain = false;; askedAgain = true) {
        // The second round must not see the request or the code of the first.
        WebRequest.reset();
        responseCode = 0;
        if (!Begin()) {
            if (IsRunning(attempt)) FailAsset(FailedData, handler);
            co_return;
        }
        // Relay has handed the asset to RESTHelper, so this routine neither waits for an answer
        // nor calls Finish.
        if (Args.AddAuthentication) co_return;

        // Even an answer from the disk waits a frame, so that the in-flight limit also limits the decoding in one
        // frame.
        co_await NextFrame{};
        while (IsRunning(attempt) && !WebRequest->IsDone()) co_await NextFrame{};
        while (IsRunning(attempt) && requests->GetAssetLock(Args.ID) > 0) co_await NextFrame{};
        // The waits above test IsRunning before they look at WebRequest, which may belong to
        // another attempt by then.
        if (!IsRunning(attempt)) co_return;

        const EntityStatus verdict = JudgeAnswer();
        if (verdict == Complete) break;
        // AskAgain is consulted in the first round only; a second refusal is final.
        Again again = askedAgain ? Again::No : AskAgain();
        _awaitsAnother = again == Again::Wait;
        while (again == Again::Wait && IsRunning(attempt)) {
            co_await NextFrame{};
            // Asked anew each frame, since Wait turns into Now or No when what it waits for has
            // arrived.
            if (IsRunning(attempt)) again = AskAgain();
        }
        _awaitsAnother = false;
        if (!IsRunning(attempt)) co_return;
        if (again == Again::No) {
            FailAsset(verdict, handler);
            co_return;
        }
        DisposeRequest(false);
    }
    DisposeRequest(false);
    const std::string id = Args.ID;
    // Held while the handler runs, so that another asset with the same ID stays in its wait on
    // GetAssetLock until this one is done. The ID is copied so that the same lock is released
    // whatever the handler does to Args.
    requests->IncAssetLock(id);
    Finish(Complete, handler);
    if (requests) requests->DecAssetLock(id);
}

bool Asset::Begin() {
    if (MarkedInvalid) return false;
    const auto address = BuildAddress();
    if (!address) {
        PLIXLogger::LogWarning(Category, "Could not construct URI for URL '{0}'", Args.FullUrl);
        return false;
    }
    try {
        Args.AddAuthentication ? Relay(*address) : SendRequest(*address);
        // Reached only if nothing was thrown. Failures of either way, such as an upload that the
        // kind does not support, become false here, and Process reports them as FailedData.
        return true;
    } catch (...) {
        Console::ReportException("starting a " + ShortTypeName(typeid(*this)));
        return false;
    }
}

void Asset::SendRequest(const std::string& url) {
    // Has to set WebRequest, which the lines below fill in before it is sent.
    CreateRequest(url);
    WebRequest->SetHeader("Accept", AcceptHeader(Args.PreferredResponseType));
    for (const auto& [name, value] : Args.CustomHeaders) {
        if (!value.empty()) WebRequest->SetHeader(name, value);
    }
    if (Args.OperationType == HTTPMethod::POST) WebRequest->upload = GetPostData();
    WebRequest->timeout = int(Args.Timeout);
    WebRequest->Send();
}

void Asset::Relay(const std::string& url) {
    // Null means that the kind has no text to relay at all; an empty optional is a text kind with
    // nothing to send, and goes out as an empty body.
    const std::optional<std::string>* text = RelayedText();
    if (!text) {
        PLIXLogger::LogError<NotSupportedError>(Category,
                                                "We don't support authenticated upload/download of non-text assets");
    }
    RESTHelper::WrapSendRESTRequest(url, text->value_or(""), std::static_pointer_cast<Asset>(shared_from_this()));
}

Bytes Asset::GetPostData() const {
    PLIXLogger::LogError<NotSupportedError>(Category, "We don't support upload of '{0}' types",
                                            FullTypeName(typeid(*this)));
}

// The code is judged first: 404 gives FailedNetwork, and an answered 204 or 304 gives FailedData
// without being read. Codes 200 to 202 are read, and so is a request that got no answer, though
// its verdict is FailedData whatever the reading yields.
EntityStatus Asset::JudgeAnswer() {
    responseCode = WebRequest->ResponseCode();
    const bool warnUser = WarnsUser() && !Optional && !Args.ID.empty();

    if (responseCode >= 400) {
        // Set even when the user is not warned.
        if (responseCode == 403) AuthRequired = true;
        if (warnUser) {
            PLIXLogger::LogPopupAndWarningMessage(Category, Describe() + " could not be downloaded. Check connection");
        }
        return FailedNetwork;
    }
    const bool answered = WebRequest->Succeeded();
    if (answered && (responseCode < 200 || responseCode > 202)) {
        if (warnUser) {
            const std::string message = Describe() + " could not be found on service.";
            if (Tracking) Tracking->RecordMissingAssetError(typeid(*this), Args);
            if (ContentChecker) ContentChecker->RecordError(ContentErrorType::MissingAsset, message);
            PLIXLogger::LogPopupAndWarningMessage(Category, message);
        }
        return FailedData;
    }

    // Without a whole answer the body is empty, which each kind of asset reports in its own words.
    bool usable = false;
    Shielded("reading an answer", [&] { usable = OnFinishedSuccessful(); });
    // Comes before the rejection, so that OnAnswerRejected hears only of answers that arrived
    // whole.
    if (!answered) return FailedData;
    if (!usable) OnAnswerRejected();
    return usable ? Complete : FailedData;
}

void Asset::FailAsset(EntityStatus status, const EntityResultHandler& handler) {
    // An asset already marked invalid fails without a log entry.
    if (!MarkedInvalid && LogsFailure) {
        const std::string none = "Not applicable";
        PLIXLogger::Log(Category, false, Optional ? LogLevel::Info : LogLevel::Warn,
                        "{5}Asset Failed: URL-> {0}; Type-> {1}; WebRequestError-> {2}; HTTPCode-> {3}; timeout-> {4}",
                        Args.FullUrl, FullTypeName(typeid(*this)), WebRequest ? WebRequest->Error() : none,
                        WebRequest ? std::to_string(responseCode) : none,
                        WebRequest ? std::to_string(WebRequest->timeout) : none, Optional ? "Optional " : "");
    }
    // A new attempt starts in the operator's next turn at the earliest, so this is still the failed request.
    Finish(status, handler);
    // Comes after Finish, so that the handler can still look at the failed request.
    DisposeRequest(false);
}

void Asset::DisposeRequest(bool abort) {
    // The pointer itself stays set afterwards; Process clears it when a round starts.
    if (!WebRequest) return;
    if (abort) WebRequest->Abort();
    if (Args.DisposeOnFinish) WebRequest->Dispose();
}

void Asset::RecordWrongAsset(const std::string& message) const {
    // Either recorder may be absent, and each is told independently of the other.
    if (Tracking) Tracking->RecordWrongAssetError(typeid(*this), Args);
    if (ContentChecker) ContentChecker->RecordError(ContentErrorType::WrongAsset, message);
}

std::string Asset::Describe() const {
    return fmt::format("{} with ID: '{}' in revision: '{}'", GetHumanifiedName(), Args.ID, Args.Revision);
}

}  // namespace PLIX::ZoruvARO
