// SPDX-License-Identifier: MIT
#include "tests/e2e/AppSession.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace velmora::test {

AppSession::AppSession(const std::filesystem::path& config, const std::filesystem::path& documents,
                       std::vector<std::string> extraArguments)
{
    QStringList arguments{"--drive", "--config", QString::fromStdString(config.string()), "--documents",
                          QString::fromStdString(documents.string())};
    for (const std::string& argument : extraArguments)
        arguments << QString::fromStdString(argument);
    m_app.setProgram(QStringLiteral(VELMORA_APP_BINARY));
    m_app.setArguments(arguments);
    m_app.start();
    // A failed start is not reported here: isRunning() stays false, and the first send() returns
    // its error answer at once.
    m_app.waitForStarted(10000);
}

AppSession::~AppSession()
{
    if (isRunning()) {
        // Asks for an orderly end first; the kill is for an app still running ten seconds later.
        m_app.write("{\"cmd\":\"quit\"}\n");
        m_app.closeWriteChannel();
        if (!m_app.waitForFinished(10000))
            m_app.kill();
    }
}

AppSession::Json AppSession::send(const Json& command, int timeoutMs)
{
    const std::string line = command.dump() + "\n";
    m_app.write(line.data(), qint64(line.size()));
    QElapsedTimer clock;
    clock.start();
    // Reads in slices of at most 100 ms, so an app that ends or exceeds the limit is noticed soon.
    // A line already buffered is returned without either check.
    while (!m_pending.contains('\n')) {
        if (!isRunning() || clock.elapsed() > timeoutMs)
            return {{"ok", false}, {"error", "no answer to " + command.dump()}};
        m_app.waitForReadyRead(100);
        m_pending += m_app.readAllStandardOutput();
    }
    const qsizetype end = m_pending.indexOf('\n');
    const std::string answer = m_pending.left(end).toStdString();
    // Bytes after the line end stay buffered for the next command.
    m_pending.remove(0, end + 1);
    Json parsed = Json::parse(answer, nullptr, false);
    if (parsed.is_discarded())
        return {{"ok", false}, {"error", "not JSON: " + answer}};
    return parsed;
}

AppSession::Json AppSession::step(const Json& command, int timeoutMs)
{
    Json answer = send(command, timeoutMs);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " answered " << answer.dump() << "\n"
                                           << errors();
    return answer;
}

AppSession::Json AppSession::waitFor(const std::string& text, int timeoutMs)
{
    // The ten extra seconds let the app report its own timeout first: the default 20,000 ms gives
    // send() 30,000 ms.
    return step({{"cmd", "wait"}, {"text", text}, {"timeout_ms", timeoutMs}}, timeoutMs + 10000);
}

std::string AppSession::errors()
{
    // Reading empties the process's buffer, so the text is collected here and each call returns
    // all of it since the start.
    m_errors += m_app.readAllStandardError().toStdString();
    return m_errors;
}

} // namespace velmora::test
