#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/ref.h"

namespace Kiro {

using Action = std::function<void()>;

namespace Detail {

/// A function that gives something testable and dereferenceable for as long as `target` lives.
template <class T>
auto Watch(T* target) {
    if constexpr (std::is_base_of_v<Tracked, T>) {
        return [ref = Ref<T>(target)] { return ref.Get(); };
    } else {
        return
            [weak = std::weak_ptr<T>(std::static_pointer_cast<T>(target->shared_from_this()))] { return weak.lock(); };
    }
}

}  // namespace Detail

/// A callback that does nothing once `target` is gone. The target is Tracked or shared (enable_shared_from_this);
/// `function` is one of its methods, or any callable, which may then safely capture it.
///
///     Guarded(this, &Wardrobe::OnSaved)        Guarded(this, [this](bool ok) { ... })
template <class T, class Function>
auto Guarded(T* target, Function function) {
    return [lock = Detail::Watch(target), function = std::move(function)]<class... Args>(Args&&... args) -> void
               requires std::invocable<const Function&, Args...> || std::invocable<const Function&, T&, Args...>
    {
        const auto alive = lock();
        if (!alive) return;
        if constexpr (std::is_member_function_pointer_v<Function>) {
            std::invoke(function, *alive, std::forward<Args>(args)...);
        } else {
            function(std::forward<Args>(args)...);
        }
    };
}

}  // namespace Kiro
