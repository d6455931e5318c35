// SPDX-License-Identifier: MIT
#include "tests/service/ServiceFixture.h"

#include <sqlite3.h>

namespace velmora::test {

std::filesystem::path ServiceFixture::dbPath() const
{
    return tempPath("service.db");
}

std::filesystem::path ServiceFixture::tempPath(const std::string& name) const
{
    return std::filesystem::path(m_dir.path().toStdString()) / name;
}

ToolRun ServiceFixture::service(std::vector<std::string> args) const
{
    args.push_back("--db");
    args.push_back(dbPath().string());
    return runTool(builtTool("service/velmora-service"), args);
}

void ServiceFixture::startServer(std::vector<std::string> extra)
{
    std::vector<std::string> args = {"serve", "--db", dbPath().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    m_server.emplace(builtTool("service/velmora-service"), args);
    ASSERT_TRUE(m_server->isReady()) << m_server->errors();
    m_client.emplace("127.0.0.1", m_server->port());
    m_client->set_read_timeout(10, 0);
}

ServiceFixture::Answer ServiceFixture::post(const std::string& path, const std::string& body,
                                            const std::string& type, const httplib::Headers& headers)
{
    const auto result = m_client->Post(path, headers, body, type);
    if (!result) {
        ADD_FAILURE() << "no answer to " << path;
        return {};
    }
    Answer answer{result->status, nlohmann::ordered_json::parse(result->body, nullptr, false)};
    EXPECT_FALSE(answer.body.is_discarded()) << "not JSON: " << result->body;
    return answer;
}

void ServiceFixture::addShop(const std::string& code, const std::string& id, const std::string& label) const
{
    const ToolRun run =
        service({"shop", "add", "--code", code, "--id", id, "--label", label, "--home-msg", "en=Welcome",
                 "--home-msg", "fr=Bienvenue", "--event-folder", id + "/events"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

void ServiceFixture::execute(const std::string& sql) const
{
    sqlite3* db = nullptr;
    char* error = nullptr;
    if (sqlite3_open(dbPath().c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << (error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<std::string> ServiceFixture::query(const std::string& sql) const
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open the database";
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace velmora::test
