#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <Poco/Data/Session.h>
#include <Poco/Data/Statement.h>

#include "storage/RecordMapping.h"

struct sqlite3;
struct sqlite3_stmt;

namespace solk {

// Changes the server keeps answers or checks of in memory; see Database::generation.
enum class Watched { Stock, TokenRemoval };

// One SQLite connection that only reads, with its statements kept prepared by SQL text.
class Reader {
public:
    class Row;
    // The rows of one statement; the statement is reset when this goes.
    class Rows {
    public:
        Rows(sqlite3_stmt* statement) : m_statement(statement) {}
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;
        ~Rows();
        // Moves to the next row; false after the last. Throws on a database error.
        bool next();
        std::string text(int column) const;
        std::int64_t integer(int column) const;
        double real(int column) const;

    private:
        sqlite3_stmt* m_statement;
    };

    explicit Reader(sqlite3* connection, bool owned) : m_db(connection), m_owned(owned) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    // The statement of `sql` (prepared once per connection) with `values` bound in order.
    Rows query(const std::string& sql,
               const std::vector<std::variant<std::string, std::int64_t, double>>& values = {});
    // Runs the statement to its end; how many rows it changed.
    std::size_t run(const std::string& sql,
                    const std::vector<std::variant<std::string, std::int64_t, double>>& values);

private:
    sqlite3* m_db;
    bool m_owned;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

// A record whose columns are its members, one each (mapping::Columns).
template <typename T>
concept MemberMapped = requires {
    mapping::Columns<T>::list;
};

// A mapped record read from the row's columns in the order of its column list, from `first` on.
template <typename Record> Record readRecord(const Reader::Rows& rows, int first = 0) {
    Record record;
    int i = first;
    std::apply(
        [&](const auto&... c) {
            auto assign = [&](auto& member) {
                using M = std::remove_cvref_t<decltype(member)>;
                if constexpr (std::is_same_v<M, std::string>)
                    member = rows.text(i++);
                else if constexpr (std::is_floating_point_v<M>)
                    member = static_cast<M>(rows.real(i++));
                else
                    member = static_cast<M>(rows.integer(i++));
            };
            (assign(record.*(c.member)), ...);
        },
        mapping::Columns<Record>::list);
    return record;
}

// One POCO Data session shared by the stores, with the lock that serialises its use, and beside
// it a pool of reading connections that see every committed write (the write-ahead log lets them
// read while the session writes). Values are always bound, never written into the SQL text.
class Database {
public:
    using Value = std::variant<std::string, std::int64_t, double>;
    using Values = std::vector<Value>;

    Database(const std::string& connector, const std::string& connectionString);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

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

    // Runs `work(Reader&)` on a reading connection of its own, without the lock: it sees what was
    // committed when each of its statements began. Without a write-ahead log it runs on the
    // session under the lock.
    template <typename Work> auto read(Work&& work);

    // A number that changes whenever a change of that kind is written and again once it is
    // committed, whichever code writes it. A value read before a read that is still the same
    // afterwards means that the read missed no such change.
    std::uint64_t generation(Watched kind) const {
        return m_generations[static_cast<std::size_t>(kind)].load();
    }

private:
    class Lease;
    void makeDurable();
    void watchChanges();
    std::unique_ptr<Reader> takeReader();
    void giveBack(std::unique_ptr<Reader> reader);
    // Ends the session's open transaction, if any, undoing it.
    void rollBack() noexcept;

    static void changed(void* self, int operation, const char* database, const char* table,
                        long long rowid);
    static int committed(void* self, sqlite3* connection, const char* database, int pages);

    std::mutex m_mutex;
    Poco::Data::Session m_session;
    std::string m_path;
    bool m_separateReaders = false;
    std::unique_ptr<Reader> m_sessionReader; // used under the lock without separate readers
    std::mutex m_poolMutex;
    std::vector<std::unique_ptr<Reader>> m_idleReaders;
    std::array<std::atomic<std::uint64_t>, 2> m_generations{};
    std::array<bool, 2> m_pending{}; // written under the lock, by the session's own thread
};

class Database::Lease {
public:
    explicit Lease(Database& db) : m_db(db), m_reader(db.takeReader()) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { m_db.giveBack(std::move(m_reader)); }
    Reader& reader() { return *m_reader; }

private:
    Database& m_db;
    std::unique_ptr<Reader> m_reader;
};

template <typename Work> auto Database::read(Work&& work) {
    if (!m_separateReaders) {
        auto held = lock();
        return work(*m_sessionReader);
    }
    Lease lease(*this);
    return work(lease.reader());
}

template <typename Record>
std::size_t Database::write(const std::string& sql, const Values& values, const Record& record,
                            const Values& trailing) {
    if constexpr (MemberMapped<Record>) {
        // Bound from the kept statement: the values, the record's members, the trailing values.
        Values all = values;
        std::apply(
            [&](const auto&... c) {
                auto add = [&](const auto& member) {
                    using M = std::remove_cvref_t<decltype(member)>;
                    if constexpr (std::is_same_v<M, std::string>)
                        all.emplace_back(member);
                    else if constexpr (std::is_floating_point_v<M>)
                        all.emplace_back(static_cast<double>(member));
                    else
                        all.emplace_back(static_cast<std::int64_t>(member));
                };
                (add(record.*(c.member)), ...);
            },
            mapping::Columns<Record>::list);
        all.insert(all.end(), trailing.begin(), trailing.end());
        return m_sessionReader->run(sql, all);
    }
    Poco::Data::Statement s = statement(sql, values);
    s.addBind(Poco::Data::Keywords::bind(record));
    for (const Value& value : trailing)
        std::visit([&](const auto& v) { s.addBind(Poco::Data::Keywords::bind(v)); }, value);
    return s.execute();
}

template <typename T>
std::vector<T> Database::select(const std::string& sql, const Values& values) {
    std::vector<T> rows;
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        // One plain column: read straight from the kept statement.
        auto result = m_sessionReader->query(sql, values);
        while (result.next())
            if constexpr (std::is_same_v<T, std::string>)
                rows.push_back(result.text(0));
            else if constexpr (std::is_floating_point_v<T>)
                rows.push_back(static_cast<T>(result.real(0)));
            else
                rows.push_back(static_cast<T>(result.integer(0)));
        return rows;
    } else if constexpr (MemberMapped<T>) {
        auto result = m_sessionReader->query(sql, values);
        while (result.next())
            rows.push_back(readRecord<T>(result));
        return rows;
    }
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
    // The write lock is taken at the start, where the busy timeout waits for it: a transaction
    // that has read first is refused the lock at once while another connection holds it.
    execute("BEGIN IMMEDIATE");
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            execute("COMMIT");
        } else {
            auto result = work();
            execute("COMMIT");
            return result;
        }
    } catch (...) {
        rollBack();
        throw;
    }
}

} // namespace solk
