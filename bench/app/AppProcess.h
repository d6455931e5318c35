// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>

#include <optional>
#include <string>
#include <vector>

namespace velmora::bench {

/// A program driven over its standard input and output, one line each way, as the app under
/// `--drive` is (and the empty Qt app that the start-up is measured against).
class AppProcess {
public:
    AppProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    /// Writes one line to the program's input.
    void send(const std::string& line);
    /// The next line of its output, or nothing when none comes in time.
    std::optional<std::string> nextLine(int timeoutMs = 60000);
    /// Sends a line and waits for the answer.
    std::optional<std::string> ask(const std::string& line, int timeoutMs = 60000);
    long pid() const { return static_cast<long>(m_process.processId()); }
    /// Closes its input and waits for the end.
    void finish();

private:
    QProcess m_process;
    QByteArray m_pending;
};

} // namespace velmora::bench
