#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeinfo>

#include "frame/namespaces.h"

// Whole objects kept between runs. A type takes part by having to_json and from_json functions.

namespace PLIX {

/// Fills a JSON value from an object, or an object from a JSON value.
using JsonAccess = std::function<void(nlohmann::json&)>;

/// Keeps an object in a file, as CBOR beside the name of its type.
namespace FileSerializer {

bool Read(const std::filesystem::path& fileName, const std::type_info& type, const JsonAccess& read);
void Write(const std::filesystem::path& fileName, const std::type_info& type, const JsonAccess& write);

/// Nothing when the file is missing or damaged, or holds another type.
template <class T>
std::optional<T> Load(const std::filesystem::path& fileName) {
    T object{};
    const bool found = Read(fileName, typeid(T), [&](auto& json) { from_json(json, object); });
    return found ? std::optional(std::move(object)) : std::nullopt;
}

/// Throws std::system_error.
template <class T>
void Save(const std::filesystem::path& fileName, const T& object) {
    Write(fileName, typeid(T), [&](auto& json) { to_json(json, object); });
}

}  // namespace FileSerializer

/// Keeps an object as JSON text in the engine's key-value store.
namespace KeyValueStoreSerializer {

bool Read(const std::string& key, const JsonAccess& defaults, const JsonAccess& read);
void Write(const std::string& key, const JsonAccess& write);

/// Overwrites the members that the stored text has. A text that cannot be read is reported once and removed.
template <class T>
bool PopulateObject(const std::string& key, T& object) {
    return Read(
        key, [&](auto& json) { to_json(json, object); },
        [&](auto& json) {
            T filled = object;
            from_json(json, filled);
            object = std::move(filled);
        });
}

template <class T>
std::optional<T> Load(const std::string& key) {
    T object{};
    return PopulateObject(key, object) ? std::optional(std::move(object)) : std::nullopt;
}

/// The store is written to disk at once.
template <class T>
void Save(const std::string& key, const T& object) {
    Write(key, [&](auto& json) { to_json(json, object); });
}

}  // namespace KeyValueStoreSerializer

}  // namespace PLIX
