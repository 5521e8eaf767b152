/*
 * Wraps one SQLite connection that threads can share, and keeps a small table of settings in it.
 * Statements go through Run, which locks, binds, steps and returns rows as text; Transaction holds
 * the same lock around several of them. SQLite failures reach the caller as exceptions from Check.
 */
#include "host/services/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace StandIn {

Database::Database(const std::filesystem::path& file) : _name(file), _connection(nullptr, sqlite3_close) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    sqlite3* opened = nullptr;
    const int outcome = sqlite3_open(file.c_str(), &opened);
    // Taken over before the check, since SQLite can hand out a connection even when opening fails.
    // It has to be closed, and Check reads the message from it.
    _connection.reset(opened);
    Check(outcome == SQLITE_OK);

    // Set first, so that the statements below also wait up to 5 seconds for another process's
    // lock.
    sqlite3_busy_timeout(opened, 5000);
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = FULL");
    Run("CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// The message belongs to the connection's latest call, so check before making another.
void Database::Check(bool succeeded) const {
    if (!succeeded) throw std::runtime_error(_name + ": " + sqlite3_errmsg(_connection.get()));
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<std::string_view> values) {
    // Transaction already holds this mutex when its body calls Run, so it must be one that a
    // thread can lock again.
    const std::scoped_lock lock(_mutex);
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, sqlite3_finalize);

    int position = 0;
    for (const std::string_view value : values) {
        // An empty view may hold a null pointer, which SQLite would bind as NULL instead of an
        // empty text.
        const char* text = value.empty() ? "" : value.data();
        // Positions count from 1. SQLite does not copy the text, so the values must live until the
        // statement is finalized on return.
        Check(sqlite3_bind_text(statement, ++position, text, int(value.size()), SQLITE_STATIC) == SQLITE_OK);
    }

    std::vector<Row> rows;
    for (int outcome = 0; (outcome = sqlite3_step(statement)) != SQLITE_DONE;) {
        Check(outcome == SQLITE_ROW);
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // NULL and empty text look the same to the caller.
            row.emplace_back(text ? text : "");
        }
    }
    return rows;
}

void Database::Transaction(const std::function<void()>& body) {
    const std::scoped_lock lock(_mutex);
    // Takes the write lock at once, so waiting for another writer happens before the body runs.
    // Transactions cannot be nested, as SQLite refuses a second BEGIN.
    Run("BEGIN IMMEDIATE");
    try {
        body();
        Run("COMMIT");
    } catch (...) {
        // Bypasses Run so that a failing rollback cannot replace the exception that is being
        // passed on.
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<std::string> Database::Setting(std::string_view name) {
    const std::vector<Row> rows = Run("SELECT value FROM settings WHERE name = ?", {name});
    // A setting stored as empty text is still returned; only a missing one gives nothing.
    return rows.empty() ? std::nullopt : std::optional(rows[0][0]);
}

void Database::SetSetting(std::string_view name, std::string_view value) {
    Run("INSERT OR REPLACE INTO settings VALUES (?, ?)", {name, value});
}

}  // namespace StandIn
