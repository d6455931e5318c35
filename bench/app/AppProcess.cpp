// SPDX-License-Identifier: MIT
#include "bench/app/AppProcess.h"

#include <QDeadlineTimer>
#include <QStringList>

namespace velmora::bench {

// Runs a child program and exchanges text lines with it through pipes. send queues a line,
// nextLine takes lines out of m_pending and waits for output while it holds no whole one, and ask
// joins the two. Answers are paired with commands by order alone. The destructor ends the program
// through finish.
AppProcess::AppProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QString::fromStdString(program), args);
}

AppProcess::~AppProcess()
{
    finish();
}

void AppProcess::send(const std::string& line)
{
    m_process.write(QByteArray::fromStdString(line + "\n"));
}

std::optional<std::string> AppProcess::nextLine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype newline = m_pending.indexOf('\n');
        if (newline >= 0) {
            const std::string line = m_pending.left(newline).toStdString();
            // Keeps what follows the newline: if two lines arrive together, the next call returns
            // the second without waiting.
            m_pending.remove(0, newline + 1);
            return line;
        }
        // Checked after the buffer, so a line already received is still handed out when the time
        // is up or the program has ended.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        if (m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            m_pending += m_process.readAllStandardOutput();
    }
}

std::optional<std::string> AppProcess::ask(const std::string& line, int timeoutMs)
{
    send(line);
    return nextLine(timeoutMs);
}

void AppProcess::finish()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Tells the program by end of input that no more commands come; if it still runs after 30
    // seconds, it is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(30000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace velmora::bench
