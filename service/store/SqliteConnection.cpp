// SPDX-License-Identifier: MIT
// The embedded engine: one file, for one machine.
#include "service/store/Database.h"
#include "service/store/DatabaseConnection.h"

#include <sqlite3.h>

#include <limits>

namespace velmora::service {

namespace {

// Implements the database interfaces on SQLite's C API: SqliteConnection owns the handle and hands
// out SqliteStatement objects that prepare, bind and step on it. Failures surface as DatabaseError
// carrying SQLite's own message. Statements keep a plain pointer to the handle, so they must be
// destroyed before the connection, as sqlite3_close refuses while one is left. Both kinds of
// transaction begin IMMEDIATE, taking the write lock before the first read rather than at the
// first write.
constexpr SqlDialect Sqlite{.utcNow = "strftime('%Y-%m-%dT%H:%M:%SZ', 'now')",
                            .beginWriting = "BEGIN IMMEDIATE",
                            .beginCounting = "BEGIN IMMEDIATE",
                            .byteOrderedText = "TEXT"};

// Call it directly after the failing call: a later call on the same connection may replace the
// message.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

class SqliteStatement final : public StatementBackend {
public:
    SqliteStatement(sqlite3* db, std::string_view sql)
        : m_db(db)
    {
        // The length is passed along, so the SQL need not end in a null byte. On an error SQLite
        // leaves m_statement null, so nothing leaks although the destructor does not run.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
            SQLITE_OK)
            fail(db, "cannot prepare a statement");
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() override { sqlite3_finalize(m_statement); }

    void bind(int index, std::string_view text) override
    {
        // The size is checked before the cast because a negative length would make SQLite read up
        // to the first null byte. SQLITE_TRANSIENT has SQLite copy the text, so the caller's
        // buffer may go away before step().
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            fail(m_db, "cannot bind a value");
    }

    void bind(int index, std::int64_t number) override
    {
        if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK)
            fail(m_db, "cannot bind a value");
    }

    // True means a row is ready to read, false that the statement is done. There is no reset, so a
    // statement serves one run.
    bool step() override
    {
        switch (sqlite3_step(m_statement)) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            fail(m_db, "a statement failed");
        }
    }

    std::string_view textView(int column) const override
    {
        // The text is fetched before its size, since fetching may convert the value and change its
        // length. The view lasts only until the next step or the end of the statement. NULL reads
        // as an empty view; isNull tells the two apart.
        const auto* data = sqlite3_column_text(m_statement, column);
        const int size = sqlite3_column_bytes(m_statement, column);
        return data ? std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string_view();
    }

    std::int64_t number(int column) const override { return sqlite3_column_int64(m_statement, column); }
    bool isNull(int column) const override { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

class SqliteConnection final : public DatabaseConnection {
public:
    explicit SqliteConnection(const std::string& file)
    {
        if (sqlite3_open_v2(file.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually leaves a handle even when opening fails. The message is copied before
            // closing, because it belongs to that handle.
            const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw DatabaseError("cannot open the database " + file + ": " + message);
        }
        try {
            // The server and the shop commands may use the same file at once.
            sqlite3_busy_timeout(m_db, 5000);
            // In WAL mode readers can go on while another connection writes.
            execute("PRAGMA journal_mode = WAL");
        } catch (const DatabaseError& e) {
            // The destructor does not run when a constructor throws, so the handle is closed here.
            sqlite3_close(m_db);
            throw DatabaseError(file + ": " + e.what());
        }
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() override { sqlite3_close(m_db); }

    std::unique_ptr<StatementBackend> prepare(std::string_view sql) override
    {
        return std::make_unique<SqliteStatement>(m_db, sql);
    }

    void execute(const std::string& sql) override
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied first and then released with
            // sqlite3_free.
            const std::string text = message ? message : sqlite3_errmsg(m_db);
            sqlite3_free(message);
            throw DatabaseError(text);
        }
    }

    int changes() const override { return sqlite3_changes(m_db); }
    const SqlDialect& dialect() const override { return Sqlite; }

    std::int64_t schemaVersion() override
    {
        SqliteStatement version(m_db, "PRAGMA user_version");
        // user_version is a number in the database file itself and reads 0 in a new file.
        return version.step() ? version.number(0) : 0;
    }

    void setSchemaVersion(std::int64_t version) override
    {
        execute("PRAGMA user_version = " + std::to_string(version));
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

std::unique_ptr<DatabaseConnection> openSqlite(const std::string& file)
{
    return std::make_unique<SqliteConnection>(file);
}

} // namespace velmora::service
