// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::service {

class DatabaseConnection;
class StatementBackend;

/// A failure of the database: it cannot be opened, a statement fails, the file is not ours.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement. Values only ever reach SQL through bind(), never through the SQL text.
class Statement {
public:
    explicit Statement(std::unique_ptr<StatementBackend> backend);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Binds the parameters ?1, ?2, ... in order.
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);

    /// Steps once: true when a row is ready, false when the statement is done.
    bool step();
    /// Runs a statement that returns no rows.
    void run();
    std::string text(int column) const;
    /// The text of a column without a copy, valid until the next step.
    std::string_view textView(int column) const;
    std::int64_t number(int column) const;
    bool isNull(int column) const;

private:
    std::unique_ptr<StatementBackend> m_backend;
};

/// Whether a database location names a PostgreSQL database ("postgresql://…" or "postgres://…", a
/// libpq connection URI) rather than an SQLite file.
bool isPostgresLocation(std::string_view location);

/// The service's database, with its tables created or brought up to date on first open: an SQLite
/// file (the embedded default, for one machine) or a PostgreSQL database that several instances
/// share. The statements are written once for both.
class Database {
public:
    /// Opens or creates the database; throws DatabaseError.
    explicit Database(const std::string& location);
    explicit Database(const std::filesystem::path& file)
        : Database(file.string())
    {
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Statement prepare(std::string_view sql);
    /// Runs SQL without parameters (schema, transactions).
    void execute(const std::string& sql);
    /// Rows changed by the last statement.
    int changes() const;
    /// The current UTC time as "YYYY-MM-DDTHH:MM:SSZ", as SQL.
    const char* utcNowSql() const;

private:
    friend class Transaction;
    std::unique_ptr<DatabaseConnection> m_connection;

    void createSchema();
};

/// A transaction that writes; it rolls back unless committed. A `Serialized` one runs one at a time
/// across every process using the database (handing out account ids needs that); a `Counting` one
/// only adds to and trims the rows of one subject's count, which several may do at once: on
/// PostgreSQL it takes no global lock, so the instances' throttles do not queue behind each other.
class Transaction {
public:
    enum class Kind { Serialized, Counting };
    explicit Transaction(Database& db, Kind kind = Kind::Serialized);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace velmora::service
