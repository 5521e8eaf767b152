/*
 * Keeps a list of exchanges: Begin adds one and starts its request, and TakeAnswers removes those
 * that have ended and turns each into an answer.
 */
#include "host/desktop/relay.h"

#include "engine/net/url.h"

namespace Desktop {

Relay::Relay(std::string_view servicesUrl, std::string token)
    : _origin(Kiro::Url::Origin(servicesUrl)), _token(std::move(token)) {}

void Relay::Begin(const std::string& guid, const std::string& url, const std::string& method, const std::string& body) {
    // Added before the address is checked, so that one that is not on the web still gets its
    // answer: without a request, TakeAnswers reports FailedNetwork.
    Exchange& exchange = _exchanges.emplace_back();
    exchange.guid = guid;
    const auto origin = Kiro::Url::Origin(url);
    if (!origin) return;

    Kiro::WebRequest& request = exchange.request.emplace(url, method);
    request.timeout = timeoutSeconds;
    request.upload = body;
    request.SetHeader("Accept", "application/json");
    if (!body.empty()) request.SetHeader("Content-Type", "application/json");
    if (origin == _origin && !_token.empty()) request.SetHeader("Authorization", "Bearer " + _token);
    request.Send();
}

std::vector<std::string> Relay::TakeAnswers() {
    std::vector<std::string> answers;
    _exchanges.remove_if([&](const Exchange& exchange) {
        const auto& request = exchange.request;
        if (request && !request->IsDone()) return false;
        // Whole division lets 200 to 299 pass; a 404 is reported like a lost connection, without
        // its body.
        const bool complete = request && request->Succeeded() && request->ResponseCode() / 100 == 2;
        answers.push_back(exchange.guid + (complete ? "|Complete|" + request->Body() : "|FailedNetwork|"));
        return true;
    });
    return answers;
}

}  // namespace Desktop
