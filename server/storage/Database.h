#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <Poco/Data/Session.h>
#include <Poco/Data/Statement.h>

#include "storage/RecordMapping.h"

namespace solk {

// One POCO Data session shared by the stores, with the lock that serialises its use. Values are
// always bound, never written into the SQL text.
class Database {
public:
    using Value = std::variant<std::string, std::int64_t, double>;
    using Values = std::vector<Value>;

    Database(const std::string& connector, const std::string& connectionString);

    // Held around every call a store makes; the helpers below expect it held.
    [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(m_mutex); }

    // A statement with `values` bound to its placeholders in order.
    Poco::Data::Statement statement(const std::string& sql, const Values& values = {});
    // Runs a statement; how many rows it changed.
    std::size_t execute(const std::string& sql, const Values& values = {});
    // Runs a statement that writes `record` after the leading `values`.
    template <typename Record>
    std::size_t write(const std::string& sql, const Values& values, const Record& record,
                      const Values& trailing = {});

    // The rows, each read into a T: a mapped record or a single plain column.
    template <typename T> std::vector<T> select(const std::string& sql, const Values& values = {});
    template <typename T>
    std::optional<T> selectOne(const std::string& sql, const Values& values = {});

    // Runs `work` in a transaction, rolled back when it throws.
    template <typename Work> auto inTransaction(Work&& work);

    // The value of a setting of this session, such as "journal_mode" or "synchronous"; takes
    // the lock. `name` is one of the program's own, never outside input.
    std::string pragma(const std::string& name);

private:
    void makeDurable();

    std::mutex m_mutex;
    Poco::Data::Session m_session;
};

template <typename Record>
std::size_t Database::write(const std::string& sql, const Values& values, const Record& record,
                            const Values& trailing) {
    Poco::Data::Statement s = statement(sql, values);
    s.addBind(Poco::Data::Keywords::bind(record));
    for (const Value& value : trailing)
        std::visit([&](const auto& v) { s.addBind(Poco::Data::Keywords::bind(v)); }, value);
    return s.execute();
}

template <typename T>
std::vector<T> Database::select(const std::string& sql, const Values& values) {
    std::vector<T> rows;
    Poco::Data::Statement s = statement(sql, values);
    s.addExtract(Poco::Data::Keywords::into(rows));
    s.execute();
    return rows;
}

template <typename T>
std::optional<T> Database::selectOne(const std::string& sql, const Values& values) {
    auto rows = select<T>(sql, values);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

template <typename Work> auto Database::inTransaction(Work&& work) {
    m_session.begin();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            m_session.commit();
        } else {
            auto result = work();
            m_session.commit();
            return result;
        }
    } catch (...) {
        m_session.rollback();
        throw;
    }
}

} // namespace solk
