// SPDX-License-Identifier: MIT
#include "tests/support/ToolProcess.h"

#include "tests/support/TestPaths.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStringList>

namespace velmora::test {

namespace {

QStringList toArguments(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& arg : args)
        list << QString::fromStdString(arg);
    return list;
}

} // namespace

std::filesystem::path builtTool(const std::string& relativePath)
{
    return binaryDir() / relativePath;
}

ToolRun runTool(const std::filesystem::path& program, const std::vector<std::string>& args)
{
    QProcess process;
    process.start(QString::fromStdString(program.string()), toArguments(args));
    ToolRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::vector<std::string>& args)
    : m_process(std::make_unique<QProcess>())
{
    QStringList arguments = toArguments(args);
    arguments << "--listen"
              << "127.0.0.1:0";
    m_process->start(QString::fromStdString(program.string()), arguments);
    const QRegularExpression listening("listening on http://127\\.0\\.0\\.1:(\\d+)");
    QByteArray out;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_process->state() != QProcess::NotRunning) {
        m_process->waitForReadyRead(100);
        out += m_process->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            return;
        }
    }
    m_errors = m_process->readAllStandardError().toStdString();
}

ServerProcess::~ServerProcess()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

int ServerProcess::stop()
{
    m_process->terminate();
    if (!m_process->waitForFinished(15000)) {
        m_process->kill();
        m_process->waitForFinished();
        return -1;
    }
    errors();
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

std::string ServerProcess::errors()
{
    m_errors += m_process->readAllStandardError().toStdString();
    return m_errors;
}

} // namespace velmora::test
