// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::service {

/// A failure of the database: it cannot be opened, a statement fails, the file is not ours.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement. Values only ever reach SQL through bind(), never through the SQL text.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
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
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

/// The service's SQLite database, with its tables created on first open.
class Database {
public:
    /// Opens or creates the file; throws DatabaseError.
    explicit Database(const std::filesystem::path& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Statement prepare(std::string_view sql);
    /// Runs SQL without parameters (schema, transactions).
    void execute(const std::string& sql);
    /// Rows changed by the last statement.
    int changes() const;

private:
    sqlite3* m_db = nullptr;

    void createSchema();
};

/// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace velmora::service
