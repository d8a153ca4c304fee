#include "storage/Database.h"

#include <stdexcept>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/String.h>

namespace solk {

Database::Database(const std::string& connector, const std::string& connectionString)
    : m_session(connector, connectionString) {
    if (Poco::icompare(connector, std::string(Poco::Data::SQLite::Connector::KEY)) == 0)
        makeDurable();
}

void Database::makeDurable() {
    // A committed transaction is on the disk before the answer goes out: the write-ahead log
    // with a sync at every commit survives power loss, not only a killed process.
    const auto mode = selectOne<std::string>("PRAGMA journal_mode = WAL");
    if (mode != "wal" && mode != "memory")
        throw std::runtime_error("the database cannot keep a write-ahead log (journal mode " +
                                 mode.value_or("?") + ")");
    execute("PRAGMA synchronous = FULL");
    execute("PRAGMA busy_timeout = 5000");
}

std::string Database::pragma(const std::string& name) {
    auto held = lock();
    return selectOne<std::string>("PRAGMA " + name).value_or(std::string());
}

Poco::Data::Statement Database::statement(const std::string& sql, const Values& values) {
    Poco::Data::Statement s(m_session);
    s << sql;
    for (const Value& value : values)
        std::visit([&](const auto& v) { s.addBind(Poco::Data::Keywords::bind(v)); }, value);
    return s;
}

std::size_t Database::execute(const std::string& sql, const Values& values) {
    return statement(sql, values).execute();
}

} // namespace solk
