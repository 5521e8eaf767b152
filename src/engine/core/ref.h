#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace Kiro {

/// A slot of the engine's table and the generation that the slot had when it was handed out. Generation 0 is nothing.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    std::uint64_t Bits() const { return std::uint64_t(slot) << 32 | generation; }
    auto operator<=>(const Handle&) const = default;
};

/// Anything that a Ref can point at: scene objects, components, and plain classes that hand out callbacks.
/// A copy is a new thing with a handle of its own. Main thread only.
class Tracked {
public:
    Handle GetHandle() const { return _handle; }
    /// False once destroyed. A scene object or component stays in memory to the end of that frame, so code that may
    /// have destroyed its own `this` can still ask.
    bool IsAlive() const;

protected:
    Tracked();
    Tracked(const Tracked& original);
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    /// Turns every Ref to this false, ahead of the destructor.
    void Expire();

private:
    Handle _handle;
};

/// Thrown on using a Ref that is empty or whose target has been destroyed.
class DeadReference : public std::logic_error {
public:
    DeadReference() : std::logic_error("Used a reference that is empty or whose target has been destroyed") {}
};

namespace Detail {

struct Slot {
    Tracked* target;
    std::uint32_t generation;
};
extern Slot* slots;

inline Tracked* Resolve(Handle handle) {
    return slots[handle.slot].generation == handle.generation ? slots[handle.slot].target : nullptr;
}

/// While a subtree is being copied, a Ref that is copied along follows its target into the copy.
extern bool copyingSubtree;
Handle CounterpartOf(Handle original);

}  // namespace Detail

/// A reference that owns nothing and knows when its target is gone: it then tests false, and using it throws.
/// T may also be an interface that a tracked class implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<Tracked> U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : _handle(target ? target->GetHandle() : Handle{}) {}
    template <std::derived_from<Tracked> U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : _handle(target.GetHandle()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : _handle(other.GetHandle()) {}

    Ref(const Ref& other) : _handle(Detail::copyingSubtree ? Detail::CounterpartOf(other._handle) : other._handle) {}
    Ref& operator=(const Ref&) = default;

    /// Empty unless `target` is a T.
    static Ref Cast(const Tracked* target) {
        Ref result;
        if (dynamic_cast<const T*>(target)) result._handle = target->GetHandle();
        return result;
    }
    template <class U>
    Ref<U> As() const {
        return Ref<U>::Cast(Detail::Resolve(_handle));
    }

    /// Null when empty or dead. For passing on at once, never for keeping.
    T* Get() const {
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return static_cast<T*>(Detail::Resolve(_handle));
        } else {
            return dynamic_cast<T*>(Detail::Resolve(_handle));
        }
    }
    T* operator->() const {
        if (T* target = Get()) return target;
        throw DeadReference();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Detail::Resolve(_handle) != nullptr; }

    Handle GetHandle() const { return _handle; }

    /// Identity survives destruction, so a dead Ref can still be found in a container. Test liveness with bool.
    friend bool operator==(const Ref& a, const Ref& b) { return a._handle == b._handle; }
    friend auto operator<=>(const Ref& a, const Ref& b) { return a._handle <=> b._handle; }
    bool operator==(std::nullptr_t) const = delete;

private:
    Handle _handle;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Kiro

template <class T>
struct std::hash<Kiro::Ref<T>> {
    std::size_t operator()(const Kiro::Ref<T>& ref) const noexcept { return ref.GetHandle().Bits(); }
};
