/*
 * Opens the database and brings its schema to a wanted version. The version is a single number in
 * the schema_version table, compared with the length of the list from migrationSteps. Opening does
 * not migrate by itself, so migrate has to run before code that uses the tables; keepSetting, for
 * one, needs server_settings, which step 3 creates. Methods whose names end in Locked expect the
 * caller to hold the database lock already.
 */
#include "storage/Storage.h"

#include <algorithm>
#include <stdexcept>

#include <Poco/Data/SQLite/Connector.h>

#include "storage/Schema.h"

namespace solk {

std::unique_ptr<Storage> Storage::openSqlite(const std::string& path) {
    // Connector registration is global to the process, so it happens once however many databases
    // are opened, even from several threads, and before the constructor asks for a session by the
    // connector's key.
    static std::once_flag registered;
    std::call_once(registered, [] { Poco::Data::SQLite::Connector::registerConnector(); });
    return std::make_unique<Storage>(Poco::Data::SQLite::Connector::KEY, path);
}

Storage::Storage(const std::string& connector, const std::string& connectionString)
    : m_db(connector, connectionString) {}

int Storage::latestSchemaVersion() {
    return static_cast<int>(migrationSteps().size());
}

int Storage::schemaVersionLocked() {
    // Makes the version readable on a brand new database too. The table is then empty, MAX gives
    // NULL, and COALESCE turns that into version 0, from which every step is due.
    m_db.execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    return static_cast<int>(
        m_db.selectOne<Poco::Int64>("SELECT COALESCE(MAX(version), 0) FROM schema_version")
            .value_or(0));
}

int Storage::schemaVersion() {
    auto lock = m_db.lock();
    return schemaVersionLocked();
}

// Moves forward only: a target at or below the current version runs no step. From version 3 with
// target 5 it runs the entries at index 3 and 4 and records 5.
void Storage::migrate(int target) {
    const auto& steps = migrationSteps();
    auto lock = m_db.lock();
    const int current = schemaVersionLocked();
    // Checked before the target is looked at, so a database with a higher version than the list
    // knows is refused even when no step would run.
    if (current > static_cast<int>(steps.size()))
        throw std::runtime_error("the database was written by a newer solk-server (schema " +
                                 std::to_string(current) + ")");
    // A target beyond the list means the latest version, and a negative one means 0.
    const std::size_t last =
        static_cast<std::size_t>(std::clamp(target, 0, static_cast<int>(steps.size())));
    // Each step has a transaction of its own, shared with its version record. If step 5 throws,
    // the loop ends with version 4 still recorded, and the next run starts again at step 5.
    for (std::size_t step = static_cast<std::size_t>(current); step < last; ++step)
        m_db.inTransaction([&] {
            for (const auto& sql : steps[step])
                m_db.execute(sql);
            // Clearing the table first keeps it at one row, the version just reached.
            m_db.execute("DELETE FROM schema_version");
            m_db.execute("INSERT INTO schema_version (version) VALUES (?)",
                         {static_cast<std::int64_t>(step + 1)});
        });
}

// The first value kept under a name wins. If "a" is stored, a call with "b" leaves it alone and
// returns "a", so callers must use the returned value and not the one they passed in.
std::string Storage::keepSetting(const std::string& name, const std::string& value) {
    auto lock = m_db.lock();
    m_db.execute("INSERT OR IGNORE INTO server_settings (name, value) VALUES (?, ?)",
                 {name, value});
    return m_db.selectOne<std::string>("SELECT value FROM server_settings WHERE name = ?", {name})
        .value_or(value);
}

} // namespace solk
