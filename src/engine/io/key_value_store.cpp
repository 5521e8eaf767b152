#include "engine/io/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace Kiro {

namespace {
template <class T>
T ValueOr(const auto& values, const std::string& key, T fallback) {
    const auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    const auto document = nlohmann::json::parse(Files::Read(_file).value_or(""), nullptr, false);
    if (!document.is_object()) return;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) _values[key] = value.get<int>();
        if (value.is_string()) _values[key] = value.get<std::string>();
    }
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const { return ValueOr(_values, key, fallback); }

std::string KeyValueStore::GetString(const std::string& key, std::string fallback) const {
    return ValueOr(_values, key, std::move(fallback));
}

void KeyValueStore::Set(const std::string& key, Value value) {
    const auto [entry, isNew] = _values.try_emplace(key, value);
    _changed |= isNew || entry->second != value;
    entry->second = std::move(value);
}

void KeyValueStore::DeleteKey(const std::string& key) { _changed |= _values.erase(key) > 0; }

void KeyValueStore::DeleteAll() {
    _changed |= !_values.empty();
    _values.clear();
}

void KeyValueStore::Save() {
    // Cleared first, so that a full disk is reported once for each change and not on every frame.
    if (!std::exchange(_changed, false)) return;
    auto document = nlohmann::json::object();
    for (const auto& [key, value] : _values) std::visit([&](const auto& held) { document[key] = held; }, value);
    Files::Replace(_file, document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace Kiro
