// SPDX-License-Identifier: MIT
// The engine beyond one machine: several instances of the service share one PostgreSQL database, so
// whatever they must agree on is decided there, one writer at a time.
#include "service/store/Database.h"
#include "service/store/DatabaseConnection.h"

#include <libpq-fe.h>

#include <charconv>
#include <optional>
#include <vector>

namespace velmora::service {

namespace {

// Every write transaction takes this one lock first, as SQLite's "BEGIN IMMEDIATE" lets one writer in
// at a time: two instances handing out account ids never see the same free one.
constexpr SqlDialect Postgres{
    .utcNow = R"(to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'))",
    .beginWriting = "BEGIN; SELECT pg_advisory_xact_lock(7370)",
    // A count may be one row off when two instances count the same subject at the same moment: the
    // throttle allows one more ask, which is not worth making every instance wait for the others.
    .beginCounting = "BEGIN",
    // A database made with a language's collation would sort "-" and "." by other rules.
    .byteOrderedText = R"(TEXT COLLATE "C")",
};

constexpr Oid TextType = 25;
constexpr Oid BigIntType = 20;

/// The statement's "?1" parameters as PostgreSQL's "$1", outside quoted texts.
std::string withNumberedParameters(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size());
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'')
            quoted = !quoted;
        const bool numbered = i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9';
        out += !quoted && c == '?' && numbered ? '$' : c;
    }
    return out;
}

/// A result that is cleared when it goes.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

class PostgresConnection;

class PostgresStatement final : public StatementBackend {
public:
    PostgresStatement(PostgresConnection& connection, std::string_view sql)
        : m_connection(connection)
        , m_sql(withNumberedParameters(sql))
    {
    }

    void bind(int index, std::string_view text) override { set(index, std::string(text), TextType); }
    void bind(int index, std::int64_t number) override { set(index, std::to_string(number), BigIntType); }
    bool step() override;

    std::string_view textView(int column) const override
    {
        if (!m_result || isNull(column))
            return {};
        return {PQgetvalue(m_result.get(), m_row, column),
                static_cast<std::size_t>(PQgetlength(m_result.get(), m_row, column))};
    }

    std::int64_t number(int column) const override
    {
        const std::string_view text = textView(column);
        if (text == "t")
            return 1;
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    bool isNull(int column) const override { return !m_result || PQgetisnull(m_result.get(), m_row, column); }

private:
    PostgresConnection& m_connection;
    std::string m_sql;
    std::vector<std::optional<std::string>> m_values;
    std::vector<Oid> m_types;
    Result m_result;
    int m_row = -1;

    void set(int index, std::string value, Oid type)
    {
        if (index < 1)
            throw DatabaseError("cannot bind a value: parameters count from 1");
        const auto at = static_cast<std::size_t>(index);
        if (m_values.size() < at) {
            m_values.resize(at);
            m_types.resize(at, TextType);
        }
        m_values[at - 1] = std::move(value);
        m_types[at - 1] = type;
    }
};

class PostgresConnection final : public DatabaseConnection {
public:
    explicit PostgresConnection(const std::string& uri)
        : m_connection(PQconnectdb(uri.c_str()))
    {
        if (!m_connection || PQstatus(m_connection) != CONNECTION_OK) {
            // libpq's message names the host and the user, never the password.
            const std::string message = m_connection ? PQerrorMessage(m_connection) : "out of memory";
            PQfinish(m_connection);
            throw DatabaseError("cannot open the PostgreSQL database: " + trimmed(message));
        }
        // Notices ("relation already exists, skipping") are the database's business, not the log's.
        PQsetNoticeProcessor(
            m_connection, [](void*, const char*) {}, nullptr);
    }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    ~PostgresConnection() override { PQfinish(m_connection); }

    std::unique_ptr<StatementBackend> prepare(std::string_view sql) override
    {
        return std::make_unique<PostgresStatement>(*this, sql);
    }

    void execute(const std::string& sql) override
    {
        check(Result(PQexec(live(), sql.c_str())), "a statement failed");
    }

    int changes() const override { return m_changes; }
    const SqlDialect& dialect() const override { return Postgres; }

    std::int64_t schemaVersion() override
    {
        execute("CREATE TABLE IF NOT EXISTS velmora_schema (version BIGINT NOT NULL)");
        PostgresStatement version(*this, "SELECT max(version) FROM velmora_schema");
        return version.step() && !version.isNull(0) ? version.number(0) : 0;
    }

    void setSchemaVersion(std::int64_t version) override
    {
        execute("DELETE FROM velmora_schema");
        PostgresStatement set(*this, "INSERT INTO velmora_schema (version) VALUES (?1)");
        set.bind(1, version);
        set.step();
    }

    Result run(const std::string& sql, const std::vector<std::optional<std::string>>& values,
               const std::vector<Oid>& types)
    {
        std::vector<const char*> pointers;
        pointers.reserve(values.size());
        for (const auto& value : values)
            pointers.push_back(value ? value->c_str() : nullptr);
        return check(Result(PQexecParams(live(), sql.c_str(), static_cast<int>(values.size()), types.data(),
                                         pointers.data(), nullptr, nullptr, 0)),
                     "a statement failed");
    }

private:
    PGconn* m_connection = nullptr;
    int m_changes = 0;

    static std::string trimmed(std::string text)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    /// The connection, opened again when the server dropped it (a restart of the database); a
    /// transaction that was open is lost with it, and its next statement fails.
    PGconn* live()
    {
        if (PQstatus(m_connection) == CONNECTION_BAD)
            PQreset(m_connection);
        return m_connection;
    }

    Result check(Result result, const char* what)
    {
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string message =
                result ? PQresultErrorMessage(result.get()) : PQerrorMessage(m_connection);
            throw DatabaseError(std::string(what) + ": " + trimmed(message));
        }
        const char* changed = PQcmdTuples(result.get());
        m_changes = changed && *changed ? std::atoi(changed) : 0;
        return result;
    }
};

bool PostgresStatement::step()
{
    if (m_row < 0) {
        m_result = m_connection.run(m_sql, m_values, m_types);
        m_row = 0;
    } else {
        ++m_row;
    }
    return m_row < PQntuples(m_result.get());
}

} // namespace

std::unique_ptr<DatabaseConnection> openPostgres(const std::string& uri)
{
    return std::make_unique<PostgresConnection>(uri);
}

} // namespace velmora::service
