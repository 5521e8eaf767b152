#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <ranges>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/vector.h"
#include "frame/namespaces.h"

namespace PLIX {

namespace Utils {

/// The first and the last element are half as likely as each of the others. An empty list gives the default value.
template <std::ranges::random_access_range List>
std::ranges::range_value_t<List> RandomFromList(const List& list) {
    const auto count = std::ranges::ssize(list);
    if (count == 0) return {};
    return std::ranges::begin(list)[count == 1 ? 0 : std::lrint(Random::Range(0.0f, float(count - 1)))];
}

/// A moment between `range.x` and `range.y` seconds from now.
inline float RandomTimeFromVector2(Vector2 range) { return float(Time::Now()) + Random::Range(range.x, range.y); }

template <class Set>
typename Set::value_type HashSetFirstElement(const Set& set) {
    return set.empty() ? typename Set::value_type() : *set.begin();
}

template <std::ranges::input_range Range, class Value>
bool Has(const Range& range, const Value& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

}  // namespace Utils

namespace OtherExtensions {

/// The elements whose key occurs more than once, grouped by key in the order of first occurrence.
template <std::ranges::forward_range Range, class KeyOf>
auto Duplicates(const Range& range, KeyOf keyOf) {
    std::vector<std::vector<std::ranges::range_value_t<Range>>> groups;
    for (const auto& element : range) {
        const auto group = std::ranges::find_if(
            groups, [&](const auto& known) { return std::invoke(keyOf, known[0]) == std::invoke(keyOf, element); });
        (group != groups.end() ? *group : groups.emplace_back()).push_back(element);
    }
    std::vector<std::ranges::range_value_t<Range>> duplicates;
    for (const auto& group : groups) {
        if (group.size() > 1) duplicates.insert(duplicates.end(), group.begin(), group.end());
    }
    return duplicates;
}

template <std::ranges::input_range Range>
bool IsMultiple(Range&& range) {
    auto element = std::ranges::begin(range);
    return element != std::ranges::end(range) && std::ranges::next(element) != std::ranges::end(range);
}

template <class T>
std::ranges::single_view<T> ToIEnumarable(T item) {
    return std::ranges::single_view<T>(std::move(item));
}

}  // namespace OtherExtensions

namespace DictionaryExtensions {
/// Where both have a key, the second wins.
template <class Map>
Map Merge(Map first, const Map& second) {
    for (const auto& [key, value] : second) first.insert_or_assign(key, value);
    return first;
}
}  // namespace DictionaryExtensions

}  // namespace PLIX
