#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace StandIn {

/// An SQLite file whose committed writes have reached the disk. Any thread; failures throw std::runtime_error.
class Database {
public:
    using Row = std::vector<std::string>;

    /// Makes the file and its folder when they are missing.
    explicit Database(const std::filesystem::path& file);

    /// One statement, with a value for each "?".
    std::vector<Row> Run(const char* sql, std::initializer_list<std::string_view> values = {});
    /// All of the statements that `body` runs, or none.
    void Transaction(const std::function<void()>& body);

    /// Single values by name.
    std::optional<std::string> Setting(std::string_view name);
    void SetSetting(std::string_view name, std::string_view value);

private:
    void Check(bool succeeded) const;

    std::string _name;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    std::recursive_mutex _mutex;
};

}  // namespace StandIn
