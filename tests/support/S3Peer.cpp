// SPDX-License-Identifier: MIT
#include "tests/support/S3Peer.h"

#include "tests/support/TestPaths.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velmora::test {

// Runs a storage server as a node child process for the tests to talk to. start() checks what is
// needed, launches the script and waits for its first output line, which carries the port that
// endpoint() then uses. The child and its data folder live together in Process, so stop() ends the
// one and removes the other, and a later start() begins with an empty folder.
struct S3Peer::Process {
    // Declared before the process so that it is destroyed after it: the folder goes only once the
    // child is gone.
    QTemporaryDir dir;
    QProcess process;
};

S3Peer::S3Peer(std::vector<std::string> buckets, std::string accessKeyId, std::string secret)
    : m_buckets(std::move(buckets))
    , m_accessKeyId(std::move(accessKeyId))
    , m_secret(std::move(secret))
{
}

S3Peer::~S3Peer()
{
    stop();
}

bool S3Peer::start(std::string* error)
{
    // The message is built before stop() runs, so callers may take it from the process that stop()
    // destroys. It returns false so that a caller can return its result directly.
    const auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        stop();
        return false;
    };
    stop();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return fail("node is not installed (scripts/setup.sh installs it)");
    const auto module = sourceDir() / "node_modules" / "s3rver";
    if (!std::filesystem::exists(module / "package.json"))
        return fail(module.string() + " is missing (run npm ci, or scripts/setup.sh)");
    const auto script = sourceDir() / "scripts" / "storage-peer.js";

    m_process = std::make_unique<Process>();
    if (!m_process->dir.isValid())
        return fail("no temporary folder for the peer");
    std::string bucketList;
    for (const auto& b : m_buckets)
        bucketList += (bucketList.empty() ? "" : ",") + b;

    // The peer ends when its standard input closes: a test process that dies leaves no peer behind.
    QProcess& p = m_process->process;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The secret goes through the environment: a command line is readable by every user.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_STORAGE_SECRET", QString::fromStdString(m_secret));
    p.setProcessEnvironment(environment);
    // Port 0 lets the system choose a free port, so test runs side by side do not collide; the
    // script reports the one it got.
    p.start(node, {QString::fromStdString(script.string()), "--until-stdin-closes", "--port", "0", "--dir",
                   m_process->dir.path(), "--id", QString::fromStdString(m_accessKeyId), "--buckets",
                   QString::fromStdString(bucketList)});
    if (!p.waitForStarted(10000))
        return fail("node did not start: " + p.errorString().toStdString());

    // A bounded wait for the peer's first line: starting node and the server takes a moment.
    QDeadlineTimer deadline(20000);
    QByteArray out;
    while (!out.contains('\n')) {
        // Checking the state as well ends the wait early when the script exits at once, and its
        // error output then goes into the message.
        if (deadline.hasExpired() || p.state() != QProcess::Running) {
            const std::string err = p.readAllStandardError().toStdString();
            return fail("the peer did not come up: " + err);
        }
        // At least 1 ms, since a wait of 0 would not wait at all. The line may come in pieces, so
        // the output is gathered until a line feed.
        p.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        out += p.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("S3PEER-PORT "))
        return fail("unexpected first line from the peer: " + line.toStdString());
    // 12 is the length of the prefix with its blank. Text that is not a number gives 0, which the
    // next line turns into a failure.
    m_port = line.mid(12).toInt();
    return m_port > 0 || fail("the peer gave no port");
}

void S3Peer::stop()
{
    if (!m_process)
        return;
    QProcess& p = m_process->process;
    if (p.state() != QProcess::NotRunning) {
        // A polite request first, then kill() if the child has not ended within 5 seconds.
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    m_process.reset();
}

bool S3Peer::isRunning() const
{
    return m_process && m_process->process.state() == QProcess::Running;
}

std::string S3Peer::endpoint() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

// Empty when no peer has been started or it was stopped, as the folder belongs to the process.
std::string S3Peer::dataDirectory() const
{
    return m_process ? m_process->dir.path().toStdString() : std::string();
}

} // namespace velmora::test
