// SPDX-License-Identifier: MIT
#include "service/store/Database.h"

#include <sqlite3.h>

#include <limits>

namespace velmora::service {

namespace {

constexpr int SchemaVersion = 2;

// Shops are found by their code (stored in lower case) or by their id, the value a device sends once
// it knows the shop. The description is the JSON object answered as "result".
// An account is one device's record under an account id: a save from another device never replaces it.
// Its secret_hash is the hash of the secret the device proves it with; null for a record saved before
// accounts had secrets, which its device claims at its next save.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS shops (
    code TEXT PRIMARY KEY NOT NULL,
    shop_id TEXT NOT NULL UNIQUE,
    description TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
CREATE TABLE IF NOT EXISTS accounts (
    account_id TEXT NOT NULL,
    device_id TEXT NOT NULL,
    record TEXT NOT NULL,
    secret_hash TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
    updated_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
    PRIMARY KEY (account_id, device_id)
);
-- The notifications an account had sent to its shop, by when (seconds since the epoch): how often one
-- account may notify is counted here, so that instances sharing the database count together.
CREATE TABLE IF NOT EXISTS notifications (
    account_id TEXT NOT NULL,
    sent_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS notifications_by_account ON notifications (account_id, sent_at);
-- The storage requests asked of the service, by who asked ("account:<id>", "address:<ip>") and when:
-- counted here for the same reason.
CREATE TABLE IF NOT EXISTS storage_requests (
    subject TEXT NOT NULL,
    asked_at INTEGER NOT NULL
);
-- The shops an account was signed an order message for, and when: the shops it may notify.
CREATE TABLE IF NOT EXISTS ordering_accounts (
    account_id TEXT NOT NULL,
    shop_id TEXT NOT NULL,
    granted_at INTEGER NOT NULL,
    PRIMARY KEY (account_id, shop_id)
);
CREATE INDEX IF NOT EXISTS storage_requests_by_subject ON storage_requests (subject, asked_at);
)sql";

[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql)
    : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail(db, "cannot prepare a statement");
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db)
    , m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement& Statement::bind(int index, std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
        fail(m_db, "cannot bind a value");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK)
        fail(m_db, "cannot bind a value");
    return *this;
}

bool Statement::step()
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

void Statement::run()
{
    while (step()) {
    }
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const
{
    return std::string(textView(column));
}

std::string_view Statement::textView(int column) const
{
    const auto* data = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string_view();
}

std::int64_t Statement::number(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

Database::Database(const std::filesystem::path& path)
{
    const std::string file = path.string();
    if (sqlite3_open_v2(file.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DatabaseError("cannot open the database " + file + ": " + message);
    }
    try {
        // The server and the shop commands may use the same file at once.
        sqlite3_busy_timeout(m_db, 5000);
        execute("PRAGMA journal_mode = WAL");
        createSchema();
    } catch (const DatabaseError& e) {
        sqlite3_close(m_db);
        throw DatabaseError(file + ": " + e.what());
    }
}

Database::~Database()
{
    sqlite3_close(m_db);
}

Statement Database::prepare(std::string_view sql)
{
    return Statement(m_db, sql);
}

void Database::execute(const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw DatabaseError(text);
    }
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

void Database::createSchema()
{
    std::int64_t found = 0;
    {
        Statement version = prepare("PRAGMA user_version");
        if (version.step())
            found = version.number(0);
    }
    if (found > SchemaVersion)
        throw DatabaseError("the database was written by a newer service (schema " + std::to_string(found) +
                            ")");
    Transaction transaction(*this);
    execute(Schema);
    if (found == 1)
        execute("ALTER TABLE accounts ADD COLUMN secret_hash TEXT");
    execute("PRAGMA user_version = " + std::to_string(SchemaVersion));
    transaction.commit();
}

Transaction::Transaction(Database& db)
    : m_db(db)
{
    m_db.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // Nothing more can be done from a destructor; SQLite rolls back on close anyway.
        }
    }
}

void Transaction::commit()
{
    m_db.execute("COMMIT");
    m_done = true;
}

} // namespace velmora::service
