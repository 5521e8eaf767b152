#pragma once

#include <array>
#include <cstring>
#include <vector>

#include "engine/core/guarded.h"

namespace Kiro {

/// Names one handler of one event, for removing it.
enum class Subscription : std::uint64_t { None = 0 };

/// A list of handlers, called in the order in which they were added. Raising calls a snapshot of the list, so a
/// handler may add or remove handlers, or destroy the event. A copy starts without handlers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;

    /// For a handler that outlives the event or holds only safe references. An empty one is ignored.
    Subscription Add(Handler handler) { return Append({.call = std::move(handler)}); }

    /// For a method of `target`, or a callable that captures it; see Guarded. It lapses with the target.
    template <class T, class Function>
    Subscription Add(T* target, Function function) {
        return Append({.call = Guarded(target, function),
                       .isAlive = [lock = Detail::Watch(target)] { return bool(lock()); },
                       .target = dynamic_cast<const void*>(target),
                       .method = KeyOf(function)});
    }

    void Remove(Subscription subscription) {
        std::erase_if(_entries, [&](const Entry& entry) { return entry.id == subscription; });
    }

    /// Undoes the latest Add of this method of this target.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(T* target, Method method) {
        for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
            if (entry->target == dynamic_cast<const void*>(target) && entry->method == KeyOf(method)) {
                return Remove(entry->id);
            }
        }
    }

    /// Removes every handler that was added with this target.
    template <class T>
    void RemoveAll(T* target) {
        std::erase_if(_entries, [&](const Entry& entry) { return entry.target == dynamic_cast<const void*>(target); });
    }

    void Clear() { _entries.clear(); }
    bool IsEmpty() const { return _entries.empty(); }

    void operator()(Args... args) const {
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot) entry.call(args...);
    }

private:
    using MethodKey = std::array<std::uintptr_t, 2>;

    struct Entry {
        Handler call;
        std::function<bool()> isAlive;
        const void* target = nullptr;
        MethodKey method{};
        Subscription id{};
    };

    template <class Function>
    static MethodKey KeyOf(const Function& function) {
        MethodKey key{};
        if constexpr (std::is_member_function_pointer_v<Function>) {
            static_assert(sizeof function <= sizeof key);
            std::memcpy(key.data(), &function, sizeof function);
        }
        return key;
    }

    Subscription Append(Entry entry) {
        if (!entry.call) return Subscription::None;
        std::erase_if(_entries, [](const Entry& old) { return old.isAlive && !old.isAlive(); });
        entry.id = Subscription(++_lastId);
        return _entries.emplace_back(std::move(entry)).id;
    }

    std::vector<Entry> _entries;
    std::uint64_t _lastId = 0;
};

}  // namespace Kiro
