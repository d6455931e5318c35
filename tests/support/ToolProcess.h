// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

/// What a finished run of a command-line tool left behind.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// The path of a tool built in the build tree, e.g. builtTool("service/velmora-service").
std::filesystem::path builtTool(const std::string& relativePath);

/// Runs a tool to its end (at most 30 s) and collects its exit code and output.
ToolRun runTool(const std::filesystem::path& program, const std::vector<std::string>& args);

/// A server tool started on a free loopback port ("--listen 127.0.0.1:0" is added to the arguments);
/// it is ready once it has printed the address it listens on.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& program, const std::vector<std::string>& args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool isReady() const { return m_port > 0; }
    int port() const { return m_port; }
    /// The process id, to read what the system says of it (/proc).
    long long processId() const { return m_process->processId(); }
    /// Sends SIGTERM and waits for the end: the exit code, or -1 when it crashed or hung.
    int stop();
    /// Everything the server has written on its error stream so far.
    std::string errors();

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    std::string m_errors;
};

} // namespace velmora::test
