#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace StandIn {

/// One way for an answer to go wrong. A request that meets a fault changes nothing in the services, unless the fault
/// comes `afterWork`: then the services do what was asked, and only the answer goes wrong, as when a reply is lost.
struct Fault {
    enum class Kind {
        Status,    ///< Answers with `status` and no content.
        Drop,      ///< Hangs up without a word.
        Truncate,  ///< Hangs up halfway through the body.
        Garbage,   ///< Answers 200 with noise.
        Stall,     ///< Says nothing until the caller gives up, or the faults are cleared and it is answered after all.
        Late,      ///< Says nothing until the faults are cleared, and only then carries the request out, as a slow
                   ///< server does after its caller has given up.
    };

    Kind kind = Kind::Status;
    int status = 500;
    bool afterWork = false;

    /// Reads a status code from 200 to 599, "drop", "truncate", "garbage", "stall" or "late"; all but the last may
    /// follow "stored-" for a fault after the work.
    static std::optional<Fault> Parse(std::string_view how);
};

/// The faults that a server is to show. Any thread.
class Faults {
public:
    /// For the next `count` addresses that contain `text`, or for all of them. The latest rule that matches counts.
    void Add(std::string text, Fault fault, std::optional<int> count = {});
    /// Returns once the requests that were told to be late have been carried out.
    void Clear();

    /// Uses up one count of the rule for this address. A late fault that it gives must be ended with `EndLate`.
    std::optional<Fault> Take(std::string_view address);
    void EndLate();
    /// How often Clear has been called.
    int Generation() const;

private:
    struct Rule {
        std::string text;
        Fault fault;
        std::optional<int> remaining;
    };

    mutable std::mutex _mutex;
    std::condition_variable _lateEnded;
    std::vector<Rule> _rules;
    int _generation = 0;
    int _late = 0;
};

}  // namespace StandIn
