// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/ToolProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

/// A sandbox tool started on a free port, recording into a temporary file.
class SandboxFixture : public ::testing::Test {
protected:
    struct Answer {
        int status = 0;
        nlohmann::ordered_json body;
    };

    void start(const std::string& tool, std::vector<std::string> args = {});
    Answer post(const std::string& path, const httplib::Headers& headers, const std::string& body,
                const std::string& contentType);
    /// Every request recorded so far, one JSON object each.
    std::vector<nlohmann::ordered_json> recorded() const;
    /// The record file as it stands, to look for what must never be in it.
    std::string recordText() const;

    QTemporaryDir m_dir;
    std::optional<ServerProcess> m_server;
    std::optional<httplib::Client> m_client;
};

} // namespace velmora::test
