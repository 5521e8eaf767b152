#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Kiro {

/// The enabled components of one class, in the order in which they were enabled. A class joins in OnEnable and leaves
/// in OnDisable, and the engine's loop walks the set.
template <class T>
class ActiveSet {
public:
    static void Add(T* component) { Members().emplace_back(component); }
    static void Remove(T* component) { std::erase(Members(), Ref<T>(component)); }

    static const std::vector<Ref<T>>& All() { return Members(); }

    /// Walks a snapshot and skips whatever has been disabled meanwhile, so `visit` may change the scene.
    template <class Visit>
    static void ForEach(Visit visit) {
        const std::vector<Ref<T>> snapshot = Members();
        for (const Ref<T>& member : snapshot) {
            if (member && member->IsActiveAndEnabled()) visit(*member);
        }
    }

private:
    static std::vector<Ref<T>>& Members() {
        static std::vector<Ref<T>> members;
        return members;
    }
};

}  // namespace Kiro
