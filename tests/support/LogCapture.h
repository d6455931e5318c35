// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace velmora::test {

/// Collects what the code under test logs in the "velmora.*" categories while it lives (and keeps
/// it off the test's output); Qt's own messages pass through as before.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Each message as "category: text".
    const std::vector<std::string>& messages() const { return m_messages; }
    /// Whether some message contains `fragment`.
    bool contains(const std::string& fragment) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous = nullptr;
    std::vector<std::string> m_messages;
};

} // namespace velmora::test
