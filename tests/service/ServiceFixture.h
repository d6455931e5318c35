// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/ToolProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

/// A fresh database, the built velmora-service, and a few helpers to run its commands and read what
/// the database holds. The database is an SQLite file in a temporary folder, or, when
/// VELMORA_TEST_POSTGRES names the file holding a test cluster's URI, a new PostgreSQL database there.
class ServiceFixture : public ::testing::Test {
protected:
    ~ServiceFixture() override;

    static bool onPostgres();
    /// What --db is given: the file, or the PostgreSQL database's URI.
    std::string database() const;
    /// The SQLite file, when the tests run on SQLite.
    std::filesystem::path dbPath() const;
    /// SQL for the text of a field of a JSON column, in the engine's own words.
    std::string jsonField(const std::string& column, const std::string& field) const;
    std::filesystem::path tempPath(const std::string& name) const;
    /// Runs "velmora-service <args> --db <the database>".
    ToolRun service(std::vector<std::string> args) const;
    /// Registers a shop, failing the test when that does not work.
    void addShop(const std::string& code, const std::string& id, const std::string& label = "A shop") const;
    /// The first column of every row of a query on the database, as text.
    std::vector<std::string> query(const std::string& sql) const;
    /// Changes the database behind the tool's back, as anyone with access to the file could.
    void execute(const std::string& sql) const;

    struct Answer {
        int status = 0;
        nlohmann::ordered_json body;
    };
    /// Starts "velmora-service serve" over the database, with the extra arguments, and a client of it.
    void startServer(std::vector<std::string> extra = {});
    /// A POST to the running service, whose answer must come and be JSON.
    Answer post(const std::string& path, const std::string& body, const std::string& type,
                const httplib::Headers& headers = {});

    QTemporaryDir m_dir;
    mutable std::optional<std::string> m_postgresName;
    std::optional<ServerProcess> m_server;
    std::optional<httplib::Client> m_client;
};

} // namespace velmora::test
