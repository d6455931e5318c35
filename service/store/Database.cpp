// SPDX-License-Identifier: MIT
#include "service/store/Database.h"

#include "service/store/DatabaseConnection.h"

#include <string>

namespace velmora::service {

namespace {

constexpr int SchemaVersion = 2;

// Shops are found by their code (stored in lower case) or by their id, the value a device sends once
// it knows the shop. The description is the JSON object answered as "result".
// An account is one device's record under an account id: a save from another device never replaces it.
// Its secret_hash is the hash of the secret the device proves it with; null for a record saved before
// accounts had secrets, which its device claims at its next save.
// The same text makes the tables in both engines; {now} stands for the engine's current UTC time and
// {key} for its byte-ordered text.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS shops (
    code TEXT PRIMARY KEY NOT NULL,
    shop_id TEXT NOT NULL UNIQUE,
    description TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT ({now})
);
CREATE TABLE IF NOT EXISTS accounts (
    account_id {key} NOT NULL,
    device_id TEXT NOT NULL,
    record TEXT NOT NULL,
    secret_hash TEXT,
    created_at TEXT NOT NULL DEFAULT ({now}),
    updated_at TEXT NOT NULL DEFAULT ({now}),
    PRIMARY KEY (account_id, device_id)
);
-- The notifications an account had sent to its shop, by when (seconds since the epoch): how often one
-- account may notify is counted here, so that instances sharing the database count together.
CREATE TABLE IF NOT EXISTS notifications (
    account_id TEXT NOT NULL,
    sent_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS notifications_by_account ON notifications (account_id, sent_at);
-- The storage requests asked of the service, by who asked ("account:<id>", "address:<ip>") and when:
-- counted here for the same reason.
CREATE TABLE IF NOT EXISTS storage_requests (
    subject TEXT NOT NULL,
    asked_at BIGINT NOT NULL
);
-- The shops an account was signed an order message for, and when: the shops it may notify.
CREATE TABLE IF NOT EXISTS ordering_accounts (
    account_id TEXT NOT NULL,
    shop_id TEXT NOT NULL,
    granted_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, shop_id)
);
CREATE INDEX IF NOT EXISTS storage_requests_by_subject ON storage_requests (subject, asked_at);
)sql";

std::string replaced(std::string sql, std::string_view mark, std::string_view by)
{
    for (std::size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + by.size()))
        sql.replace(at, mark.size(), by);
    return sql;
}

} // namespace

Statement::Statement(std::unique_ptr<StatementBackend> backend)
    : m_backend(std::move(backend))
{
}

Statement::Statement(Statement&& other) noexcept = default;
Statement::~Statement() = default;

Statement& Statement::bind(int index, std::string_view text)
{
    m_backend->bind(index, text);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number)
{
    m_backend->bind(index, number);
    return *this;
}

bool Statement::step()
{
    return m_backend->step();
}

void Statement::run()
{
    while (step()) {
    }
}

bool Statement::isNull(int column) const
{
    return m_backend->isNull(column);
}

std::string Statement::text(int column) const
{
    return std::string(textView(column));
}

std::string_view Statement::textView(int column) const
{
    return m_backend->textView(column);
}

std::int64_t Statement::number(int column) const
{
    return m_backend->number(column);
}

bool isPostgresLocation(std::string_view location)
{
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

Database::Database(const std::string& location)
    : m_connection(isPostgresLocation(location) ? openPostgres(location) : openSqlite(location))
{
    try {
        createSchema();
    } catch (const DatabaseError& e) {
        // A URI may carry a password: only a file is named.
        throw DatabaseError(
            (isPostgresLocation(location) ? std::string("the PostgreSQL database") : location) + ": " +
            e.what());
    }
}

Database::~Database() = default;

Statement Database::prepare(std::string_view sql)
{
    return Statement(m_connection->prepare(sql));
}

void Database::execute(const std::string& sql)
{
    m_connection->execute(sql);
}

int Database::changes() const
{
    return m_connection->changes();
}

const char* Database::utcNowSql() const
{
    return m_connection->dialect().utcNow;
}

void Database::createSchema()
{
    // Inside the writers' lock: instances starting together make the tables once.
    Transaction transaction(*this);
    const std::int64_t found = m_connection->schemaVersion();
    if (found > SchemaVersion)
        throw DatabaseError("the database was written by a newer service (schema " + std::to_string(found) +
                            ")");
    const SqlDialect& dialect = m_connection->dialect();
    execute(replaced(replaced(Schema, "{now}", dialect.utcNow), "{key}", dialect.byteOrderedText));
    if (found == 1)
        execute("ALTER TABLE accounts ADD COLUMN secret_hash TEXT");
    if (found != SchemaVersion)
        m_connection->setSchemaVersion(SchemaVersion);
    transaction.commit();
}

Transaction::Transaction(Database& db, Kind kind)
    : m_db(db)
{
    const SqlDialect& dialect = m_db.m_connection->dialect();
    m_db.execute(kind == Kind::Counting ? dialect.beginCounting : dialect.beginWriting);
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // Nothing more can be done from a destructor; both engines roll back on close anyway.
        }
    }
}

void Transaction::commit()
{
    m_db.execute("COMMIT");
    // Set only after COMMIT has succeeded; if it throws, the destructor still tries to roll back.
    m_done = true;
}

} // namespace velmora::service
