// SPDX-License-Identifier: MIT
#include "tests/service/ServiceFixture.h"

#include "service/store/Database.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace velmora::test {

namespace {

/// The URI of the test cluster's maintenance database, when the tests run on PostgreSQL.
std::optional<std::string> postgresServer()
{
    // The variable holds the path of a file whose first line is the URI, not the URI itself. Unset
    // or empty, it leaves the tests on a database file in the temporary folder.
    const char* file = std::getenv("VELMORA_TEST_POSTGRES");
    if (!file || !*file)
        return std::nullopt;
    std::ifstream in(file);
    std::string uri;
    std::getline(in, uri);
    return uri;
}

/// The server's URI with another database name.
std::string withDatabase(const std::string& server, const std::string& name)
{
    return server.substr(0, server.rfind('/') + 1) + name;
}

} // namespace

// The client and the service go first, so the service is no longer using the database when it is
// dropped. The drop runs over the maintenance database, because PostgreSQL cannot drop the one a
// session is connected to. Errors are caught here since an exception leaving a destructor would
// end the program.
ServiceFixture::~ServiceFixture()
{
    m_client.reset();
    m_server.reset();
    if (m_postgresName)
        try {
            service::Database(*postgresServer())
                .execute("DROP DATABASE IF EXISTS " + *m_postgresName + " WITH (FORCE)");
        } catch (const service::DatabaseError&) {
            // The cluster goes with the run.
        }
}

bool ServiceFixture::onPostgres()
{
    return postgresServer().has_value();
}

std::filesystem::path ServiceFixture::dbPath() const
{
    return tempPath("service.db");
}

// On PostgreSQL the first call creates the database and remembers its name; later calls give the
// same URI, so the tool, the service and direct queries all share one database.
std::string ServiceFixture::database() const
{
    const std::optional<std::string> server = postgresServer();
    if (!server)
        return dbPath().string();
    if (!m_postgresName) {
        static std::atomic<int> made{0};
        // The process id separates test programs running at once, the counter the fixtures within
        // one: the second in process 4120 gets "velmora_test_4120_2".
        const std::string name = "velmora_test_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                                 std::to_string(++made);
        try {
            service::Database(*server).execute("CREATE DATABASE " + name);
        } catch (const service::DatabaseError& e) {
            ADD_FAILURE() << "cannot make a database on the test cluster: " << e.what();
        }
        // Kept even when the creation failed, so the failure is reported once and not tried again
        // on each call.
        m_postgresName = name;
    }
    return withDatabase(*server, *m_postgresName);
}

// For column "data" and field "town" this gives (data::json ->> 'town') on PostgreSQL and
// json_extract(data, '$.town') otherwise, so one test query can serve both.
std::string ServiceFixture::jsonField(const std::string& column, const std::string& field) const
{
    if (onPostgres())
        return "(" + column + "::json ->> '" + field + "')";
    return "json_extract(" + column + ", '$." + field + "')";
}

std::filesystem::path ServiceFixture::tempPath(const std::string& name) const
{
    return std::filesystem::path(m_dir.path().toStdString()) / name;
}

ToolRun ServiceFixture::service(std::vector<std::string> args) const
{
    args.push_back("--db");
    args.push_back(database());
    return runTool(builtTool("service/velmora-service"), args);
}

// May be called again in a test: emplace ends the former service before starting the new one on
// the same database. The client is made last because the port is known only once the service is
// ready.
void ServiceFixture::startServer(std::vector<std::string> extra)
{
    std::vector<std::string> args = {"serve", "--db", database()};
    args.insert(args.end(), extra.begin(), extra.end());
    m_server.emplace(builtTool("service/velmora-service"), args);
    ASSERT_TRUE(m_server->isReady()) << m_server->errors();
    m_client.emplace("127.0.0.1", m_server->port());
    m_client->set_read_timeout(10, 0);
}

// Needs a successful startServer first, as the client is used without a check. When no answer
// comes, the failure is recorded and an empty Answer returned, so the calling test goes on to its
// own checks.
ServiceFixture::Answer ServiceFixture::post(const std::string& path, const std::string& body,
                                            const std::string& type, const httplib::Headers& headers)
{
    const auto result = m_client->Post(path, headers, body, type);
    if (!result) {
        ADD_FAILURE() << "no answer to " << path;
        return {};
    }
    // Parsing without exceptions turns a body that is not JSON into a discarded value, reported
    // just below with its text.
    Answer answer{result->status, nlohmann::ordered_json::parse(result->body, nullptr, false)};
    EXPECT_FALSE(answer.body.is_discarded()) << "not JSON: " << result->body;
    return answer;
}

// Goes through the service's own command line and not through SQL, so the shop is stored the way
// the tool stores it. The event folder follows the id: "roma-42" gives "roma-42/events".
void ServiceFixture::addShop(const std::string& code, const std::string& id, const std::string& label) const
{
    const ToolRun run =
        service({"shop", "add", "--code", code, "--id", id, "--label", label, "--home-msg", "en=Welcome",
                 "--home-msg", "fr=Bienvenue", "--event-folder", id + "/events"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

void ServiceFixture::execute(const std::string& sql) const
{
    try {
        service::Database(database()).execute(sql);
    } catch (const service::DatabaseError& e) {
        ADD_FAILURE() << e.what();
    }
}

// Returns the first column of each row as text, so numbers are compared as strings. After an
// error, the rows read so far are returned and the test is marked as failed.
std::vector<std::string> ServiceFixture::query(const std::string& sql) const
{
    std::vector<std::string> rows;
    try {
        // Declared before the statement so that it is destroyed after it.
        service::Database db(database());
        service::Statement rowsOf = db.prepare(sql);
        while (rowsOf.step())
            rows.push_back(rowsOf.text(0));
    } catch (const service::DatabaseError& e) {
        ADD_FAILURE() << e.what();
    }
    return rows;
}

} // namespace velmora::test
