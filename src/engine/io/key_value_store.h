#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Kiro {

/// Small values that are kept between runs, in one JSON file. A file that cannot be read counts as empty.
class KeyValueStore {
public:
    /// The running engine's store. It is saved at the end of each frame that changed it.
    static KeyValueStore& Instance();

    explicit KeyValueStore(std::filesystem::path file);

    bool HasKey(const std::string& key) const { return _values.contains(key); }
    /// `fallback` when the key is missing or holds the other type.
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, std::string fallback = {}) const;

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file now if anything has changed. Throws std::system_error.
    void Save();

private:
    using Value = std::variant<int, std::string>;

    void Set(const std::string& key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    bool _changed = false;
};

}  // namespace Kiro
