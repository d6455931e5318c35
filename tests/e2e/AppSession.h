// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

/// The built app under the driver, one command at a time: each command waits for its answer, so a
/// test can look at files and peers between two steps.
class AppSession {
public:
    using Json = nlohmann::ordered_json;

    AppSession(const std::filesystem::path& config, const std::filesystem::path& documents,
               std::vector<std::string> extraArguments = {});
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    bool isRunning() const { return m_app.state() == QProcess::Running; }
    /// Sends one command and returns its answer; {"ok": false, "error": ...} when none comes.
    Json send(const Json& command, int timeoutMs = 60000);
    /// The same, failing the test when the answer is not ok.
    Json step(const Json& command, int timeoutMs = 60000);
    /// Lets time run until a visible object shows this text.
    Json waitFor(const std::string& text, int timeoutMs = 20000);
    /// What the app has written on its error stream so far.
    std::string errors();

private:
    QProcess m_app;
    QByteArray m_pending;
    std::string m_errors;
};

} // namespace velmora::test
