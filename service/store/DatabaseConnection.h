// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::service {

/// One statement of one database engine, behind Statement.
class StatementBackend {
public:
    virtual ~StatementBackend() = default;
    virtual void bind(int index, std::string_view text) = 0;
    virtual void bind(int index, std::int64_t number) = 0;
    virtual bool step() = 0;
    virtual std::string_view textView(int column) const = 0;
    virtual std::int64_t number(int column) const = 0;
    virtual bool isNull(int column) const = 0;
};

/// The SQL that differs between the engines; the service's statements use nothing else of either.
struct SqlDialect {
    /// The current UTC time as "YYYY-MM-DDTHH:MM:SSZ".
    const char* utcNow;
    /// The start of a transaction that writes: one writer at a time, across every process.
    const char* beginWriting;
    /// The start of a transaction that only counts (Transaction::Kind::Counting).
    const char* beginCounting;
    /// The type of a text key whose order is its bytes' (account ids are found by ranges of it).
    const char* byteOrderedText;
};

/// One connection to one database engine, behind Database.
class DatabaseConnection {
public:
    virtual ~DatabaseConnection() = default;
    virtual std::unique_ptr<StatementBackend> prepare(std::string_view sql) = 0;
    virtual void execute(const std::string& sql) = 0;
    virtual int changes() const = 0;
    virtual const SqlDialect& dialect() const = 0;
    /// The schema version the database says it has, 0 for a new one.
    virtual std::int64_t schemaVersion() = 0;
    virtual void setSchemaVersion(std::int64_t version) = 0;
};

std::unique_ptr<DatabaseConnection> openSqlite(const std::string& file);
/// `uri` is a libpq connection URI ("postgresql://user@host:port/name").
std::unique_ptr<DatabaseConnection> openPostgres(const std::string& uri);

} // namespace velmora::service
