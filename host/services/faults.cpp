/*
 * Turns the text for a fault into a Fault, and keeps the rules from which a request draws at most
 * one. One mutex guards the rules, the generation and the number of late requests. Take raises
 * that number for a late fault and EndLate lowers it, while Clear moves the generation on and then
 * waits for the number to reach zero.
 */
#include "host/services/faults.h"

#include <charconv>

namespace StandIn {

std::optional<Fault> Fault::Parse(std::string_view how) {
    constexpr std::string_view AfterWork = "stored-";
    // The prefix counts once: "stored-stored-drop" skips this branch and is refused below as no
    // number.
    if (how.starts_with(AfterWork) && !how.substr(AfterWork.size()).starts_with(AfterWork)) {
        auto fault = Parse(how.substr(AfterWork.size()));
        if (!fault || fault->kind == Fault::Kind::Late) return std::nullopt;
        fault->afterWork = true;
        return fault;
    }
    if (how == "drop") return Fault{Kind::Drop};
    if (how == "truncate") return Fault{Kind::Truncate};
    if (how == "garbage") return Fault{Kind::Garbage};
    if (how == "stall") return Fault{Kind::Stall};
    if (how == "late") return Fault{Kind::Late};

    int status = 0;
    // Empty text passes this test with status still 0, as does a number too large for an int, so
    // the range check refuses both.
    const bool isNumber = std::from_chars(how.begin(), how.end(), status).ptr == how.end();
    if (!isNumber || status < 200 || status > 599) return std::nullopt;
    return Fault{Kind::Status, status};
}

void Faults::Add(std::string text, Fault fault, std::optional<int> count) {
    const std::scoped_lock lock(_mutex);
    // New rules go to the front because Take stops at the first match.
    if (count.value_or(1) > 0) _rules.insert(_rules.begin(), {std::move(text), fault, count});
}

void Faults::Clear() {
    std::unique_lock lock(_mutex);
    _rules.clear();
    ++_generation;
    // Waiting releases the mutex, without which EndLate could not lower the number.
    _lateEnded.wait(lock, [&] { return _late == 0; });
}

std::optional<Fault> Faults::Take(std::string_view address) {
    const std::scoped_lock lock(_mutex);
    for (auto rule = _rules.begin(); rule != _rules.end(); ++rule) {
        if (address.find(rule->text) == address.npos) continue;
        // Copied first, since erasing the rule on its last count destroys it.
        const Fault fault = rule->fault;
        if (rule->remaining && --*rule->remaining == 0) _rules.erase(rule);
        _late += fault.kind == Fault::Kind::Late;
        return fault;
    }
    return std::nullopt;
}

void Faults::EndLate() {
    const std::scoped_lock lock(_mutex);
    --_late;
    _lateEnded.notify_all();
}

int Faults::Generation() const {
    const std::scoped_lock lock(_mutex);
    return _generation;
}

}  // namespace StandIn
