#include "storage/Database.h"

namespace solk {

Database::Database(const std::string& connector, const std::string& connectionString)
    : m_session(connector, connectionString) {}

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
