/*
 * Runs SQL on one shared SQLite session and on a pool of further reading connections, and counts
 * changes to the watched tables. Each connection is wrapped in a Reader, which keeps its prepared
 * statements by SQL text and lends them out as Rows that reset them afterwards. SQLite calls back
 * into the database object when the session changes a row and when it commits in write-ahead mode.
 * Those callbacks raise the generation counters, which other threads can read without the lock.
 */
#include "storage/Database.h"

#include <cstring>
#include <stdexcept>

#include <sqlite3.h>

#include <Poco/Data/SQLite/Connector.h>
#include <Poco/Data/SQLite/Utility.h>
#include <Poco/String.h>

namespace solk {

namespace {

// Pages in the write-ahead log past which a commit copies it back, as SQLite does by default.
constexpr int checkpointPages = 1000;

// Declared as never returning, so a function with a result can end in this call.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

// Deleting every row at once skips the change callback; asking to ignore the deletion makes
// SQLite delete row by row instead (it still deletes them all).
int authorise(void*, int action, const char* table, const char*, const char*, const char*) {
    // SQLite asks this while it prepares a statement, not while it runs it. The two tables are
    // those whose deletions the change callback counts.
    if (action == SQLITE_DELETE && table &&
        (std::strcmp(table, "stock") == 0 || std::strcmp(table, "api_tokens") == 0))
        return SQLITE_IGNORE;
    return SQLITE_OK;
}

} // namespace

Reader::~Reader() {
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    // The session's own handle is not owned here; the session closes it.
    if (m_owned)
        sqlite3_close(m_db);
}

Reader::Rows
Reader::query(const std::string& sql,
              const std::vector<std::variant<std::string, std::int64_t, double>>& values) {
    // The reference points into the map, so a new text gets a null entry that the prepare call
    // fills in place. Two Rows of the same text on one connection would share one statement, so
    // the first must be gone before the second is asked for.
    sqlite3_stmt*& statement = m_statements[sql];
    if (!statement &&
        sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size() + 1),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        // Drops the null entry, so texts that fail to prepare do not pile up in the map.
        m_statements.erase(sql);
        fail(m_db, "cannot read");
    }
    // SQLite numbers its parameters from 1.
    int index = 1;
    for (const auto& value : values) {
        int rc = SQLITE_OK;
        // SQLITE_TRANSIENT makes SQLite copy the text, since the caller's values may be gone
        // before the rows are read.
        if (const auto* text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        else if (const auto* integer = std::get_if<std::int64_t>(&value))
            rc = sqlite3_bind_int64(statement, index, *integer);
        else
            rc = sqlite3_bind_double(statement, index, std::get<double>(value));
        if (rc != SQLITE_OK) {
            sqlite3_reset(statement);
            fail(m_db, "cannot bind");
        }
        ++index;
    }
    return Rows(statement);
}

std::size_t
Reader::run(const std::string& sql,
            const std::vector<std::variant<std::string, std::int64_t, double>>& values) {
    sqlite3_stmt* statement = nullptr;
    {
        // The inner block ends the Rows, and so resets the statement, before the change count is
        // read.
        Rows rows = query(sql, values);
        statement = m_statements[sql];
        while (rows.next()) {
        }
    }
    // sqlite3_changes keeps the count of the last write, so a SELECT after a delete of three rows
    // would otherwise report 3.
    return sqlite3_stmt_readonly(statement) ? 0 : static_cast<std::size_t>(sqlite3_changes(m_db));
}

Reader::Rows::~Rows() {
    // The reset ends the statement's read, and clearing the bindings frees the copied texts. Its
    // return code only repeats an error that next() has already thrown.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool Reader::Rows::next() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(sqlite3_db_handle(m_statement), "cannot read");
}

std::string Reader::Rows::text(int column) const {
    // The size is asked for after the text, because the conversion to text can change it. Using
    // the size keeps zero bytes inside the value; a null column becomes an empty string.
    const auto* bytes = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

std::int64_t Reader::Rows::integer(int column) const {
    // A null column reads as 0.
    return sqlite3_column_int64(m_statement, column);
}

double Reader::Rows::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

Database::Database(const std::string& connector, const std::string& connectionString)
    : m_session(connector, connectionString), m_path(connectionString) {
    if (Poco::icompare(connector, std::string(Poco::Data::SQLite::Connector::KEY)) != 0)
        throw std::runtime_error("the server stores its data in SQLite only");
    m_sessionReader =
        std::make_unique<Reader>(Poco::Data::SQLite::Utility::dbHandle(m_session), false);
    // This decides whether there are separate readers, which watchChanges needs to know, so it
    // comes first.
    makeDurable();
    watchChanges();
}

Database::~Database() {
    // Statements kept on the session's handle must be finalized while the session is still open.
    m_idleReaders.clear();
    m_sessionReader.reset();
}

void Database::makeDurable() {
    // A committed transaction is on the disk before the answer goes out: the write-ahead log
    // with a sync at every commit survives power loss, not only a killed process.
    const auto mode = selectOne<std::string>("PRAGMA journal_mode = WAL");
    // A database in memory answers "memory" and is accepted. No answer at all differs from both
    // names and is refused too.
    if (mode != "wal" && mode != "memory")
        throw std::runtime_error("the database cannot keep a write-ahead log (journal mode " +
                                 mode.value_or("?") + ")");
    execute("PRAGMA synchronous = FULL");
    execute("PRAGMA busy_timeout = 5000");
    // Separate readers open the database again by its path, and a second connection to a database
    // in memory would not see the session's data.
    m_separateReaders = mode == "wal";
}

void Database::watchChanges() {
    sqlite3* db = Poco::Data::SQLite::Utility::dbHandle(m_session);
    sqlite3_update_hook(db, &Database::changed, this);
    sqlite3_set_authorizer(db, &authorise, nullptr);
    // Without separate readers, reads run on the session under the lock, so the second count at
    // commit is not needed.
    if (m_separateReaders)
        sqlite3_wal_hook(db, &Database::committed, this);
}

void Database::changed(void* self, int operation, const char*, const char* table, long long) {
    auto* db = static_cast<Database*>(self);
    auto bump = [&](Watched kind) {
        const auto i = static_cast<std::size_t>(kind);
        ++db->m_generations[i];
        db->m_pending[i] = true;
    };
    // Inserts, updates and deletions of stock all count, but for tokens only deletions do.
    if (std::strcmp(table, "stock") == 0)
        bump(Watched::Stock);
    else if (operation == SQLITE_DELETE && std::strcmp(table, "api_tokens") == 0)
        bump(Watched::TokenRemoval);
}

int Database::committed(void* self, sqlite3* connection, const char* database, int pages) {
    auto* db = static_cast<Database*>(self);
    // Readers that began before the commit may have kept what it replaced: count it again.
    for (std::size_t i = 0; i < db->m_pending.size(); ++i)
        if (db->m_pending[i]) {
            // Say a reader notes generation 5 after the row change but before the commit, and so
            // reads the old rows. The commit makes it 6, and the kept answer shows as out of date.
            ++db->m_generations[i];
            db->m_pending[i] = false;
        }
    // Setting this callback replaces SQLite's own checkpoint after a commit.
    if (pages >= checkpointPages)
        sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    // The commit has already happened, so an unfinished checkpoint is not reported; the next
    // commit past the limit tries again.
    return SQLITE_OK;
}

std::unique_ptr<Reader> Database::takeReader() {
    {
        // The pool's mutex covers only the list, so opening a new connection does not hold up
        // other threads. The pool grows to the largest number of readers in use at once.
        std::lock_guard held(m_poolMutex);
        if (!m_idleReaders.empty()) {
            auto reader = std::move(m_idleReaders.back());
            m_idleReaders.pop_back();
            return reader;
        }
    }
    sqlite3* db = nullptr;
    // SQLite's own locking can be left out because a lease gives the connection to one borrower at
    // a time. Without the create flag a missing file is an error.
    if (sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message; it is copied before the
        // close frees it.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open a reader: " + message);
    }
    auto reader = std::make_unique<Reader>(db, true);
    sqlite3_busy_timeout(db, 5000);
    // The connection is opened for writing, so this setting is what makes it refuse writes.
    sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    return reader;
}

void Database::giveBack(std::unique_ptr<Reader> reader) {
    std::lock_guard held(m_poolMutex);
    m_idleReaders.push_back(std::move(reader));
}

void Database::rollBack() noexcept {
    sqlite3* db = Poco::Data::SQLite::Utility::dbHandle(m_session);
    // Some errors have rolled the transaction back already.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string Database::pragma(const std::string& name) {
    // The lock is taken here, so a caller that already holds it would deadlock.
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
    // This reader wraps the session's own handle, so BEGIN and COMMIT sent this way also cover
    // statements run through POCO.
    return m_sessionReader->run(sql, values);
}

} // namespace solk
