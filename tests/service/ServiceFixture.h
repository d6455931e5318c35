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

/// A fresh database in a temporary folder, the built velmora-service, and a few helpers to run its
/// commands and read what the database holds.
class ServiceFixture : public ::testing::Test {
protected:
    std::filesystem::path dbPath() const;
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
    std::optional<ServerProcess> m_server;
    std::optional<httplib::Client> m_client;
};

} // namespace velmora::test
