#pragma once

#include <functional>
#include <set>
#include <vector>

#include "frame/namespaces.h"

namespace PLIX::ZoruvARO {

/// Keeps the first element of each key, and the order.
template <class T, class KeyOf = std::identity>
std::vector<T> Distinct(const std::vector<T>& elements, KeyOf keyOf = {}) {
    std::set<std::remove_cvref_t<std::invoke_result_t<KeyOf, const T&>>> seen;
    std::vector<T> distinct;
    for (const T& element : elements) {
        if (seen.insert(keyOf(element)).second) distinct.push_back(element);
    }
    return distinct;
}

}  // namespace PLIX::ZoruvARO
