// SPDX-License-Identifier: MIT
#include "tests/support/S3Peer.h"

#include "tests/support/TestPaths.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>

namespace velmora::test {

namespace {

// Provides a storage server for tests, either a node process started for the one object or a
// gateway that already runs and is named by an environment variable. start() picks between them:
// it launches the script and reads the port from its first line, or reads the gateway's address
// and key pair from files and has its buckets emptied. Both ways leave the port and key pair in
// the members that clients of the peer are built from. stop() ends the process but merely forgets
// a gateway.
std::string gatewayFolder()
{
    return qEnvironmentVariable("VELMORA_STORAGE_GATEWAY").toStdString();
}

// One line of a file the gateway script wrote; empty when it cannot be read.
std::string firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

// Members are destroyed in reverse order, so the process object goes before the folder it works
// in.
struct S3Peer::Process {
    QTemporaryDir dir;
    QProcess process;
};

S3Peer::S3Peer(std::vector<std::string> buckets, std::string accessKeyId, std::string secret)
    : m_buckets(std::move(buckets))
    , m_accessKeyId(std::move(accessKeyId))
    , m_secret(std::move(secret))
    , m_defaultKeyPair(m_accessKeyId == DefaultAccessKeyId && m_secret == DefaultSecret)
{
}

S3Peer::~S3Peer()
{
    stop();
}

// Can be called again to restart: it stops what ran before, and the node peer then gets a new
// temporary folder, so no data is carried over. It returns true only once a port is known. On
// failure the reason goes to `error`, which may be null.
bool S3Peer::start(std::string* error)
{
    const auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        stop();
        return false;
    };
    stop();
    if (const std::string gateway = gatewayFolder(); !gateway.empty())
        return startOnGateway(gateway, error);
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
    // Joins the names with commas, so "a" and "b" become "a,b".
    std::string bucketList;
    for (const auto& b : m_buckets)
        bucketList += (bucketList.empty() ? "" : ",") + b;

    // The peer ends when its standard input closes: a test process that dies leaves no peer behind.
    QProcess& p = m_process->process;
    // Standard output must carry the port line alone; error output is kept apart for the failure
    // message.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The secret goes through the environment: a command line is readable by every user.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_STORAGE_SECRET", QString::fromStdString(m_secret));
    p.setProcessEnvironment(environment);
    p.start(node, {QString::fromStdString(script.string()), "--until-stdin-closes", "--port", "0", "--dir",
                   m_process->dir.path(), "--id", QString::fromStdString(m_accessKeyId), "--buckets",
                   QString::fromStdString(bucketList)});
    if (!p.waitForStarted(10000))
        return fail("node did not start: " + p.errorString().toStdString());

    // A bounded wait for the peer's first line: starting node and the server takes a moment.
    QDeadlineTimer deadline(20000);
    QByteArray out;
    while (!out.contains('\n')) {
        // A process that has already ended is noticed here too, so a crash at startup is reported
        // with its error output instead of using up the 20 seconds.
        if (deadline.hasExpired() || p.state() != QProcess::Running) {
            const std::string err = p.readAllStandardError().toStdString();
            return fail("the peer did not come up: " + err);
        }
        // The wait is at least 1 ms; once the time is up, the check at the top of the loop ends
        // it. Output may come in pieces, so it is gathered until a full line is there.
        p.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        out += p.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("S3PEER-PORT "))
        return fail("unexpected first line from the peer: " + line.toStdString());
    // The prefix is 12 characters long: "S3PEER-PORT 45123" gives 45123. Text that is no number
    // gives 0, which the next line refuses.
    m_port = line.mid(12).toInt();
    return m_port > 0 || fail("the peer gave no port");
}

// Reads the address and keys into locals and stores them only after the buckets were emptied, so a
// failure up to then leaves the object without a gateway.
bool S3Peer::startOnGateway(const std::string& folder, std::string* error)
{
    const auto fail = [&](std::string why) {
        if (error)
            *error = "the storage gateway in " + folder + ": " + std::move(why);
        return false;
    };
    const std::filesystem::path dir(folder);
    const std::string endpoint = firstLine(dir / "endpoint");
    if (endpoint.empty())
        return fail("not running (scripts/ceph-gateway.sh start " + folder + ")");
    // The gateway makes its own secret; a test that brings a key pair of its own cannot run there.
    if (!m_defaultKeyPair)
        return fail("it holds its own key pair only, not this test's");
    const std::string accessKeyId = firstLine(dir / "access-key");
    const std::string secret = firstLine(dir / "secret-key");
    if (accessKeyId.empty() || secret.empty())
        return fail("its key pair cannot be read");
    std::string bucketList;
    for (const auto& b : m_buckets)
        bucketList += (bucketList.empty() ? "" : ",") + b;

    // Each test starts on empty buckets, as it would on a fresh peer.
    QProcess reset;
    // Both outputs are merged so that the failure message below shows whatever the script printed.
    reset.setProcessChannelMode(QProcess::MergedChannels);
    reset.start(QStringLiteral("bash"),
                {QString::fromStdString((sourceDir() / "scripts" / "ceph-gateway.sh").string()), "reset",
                 QString::fromStdString(folder), "--buckets", QString::fromStdString(bucketList)});
    if (!reset.waitForFinished(90000)) {
        // The script is killed and waited for, so that it is no longer running when the local
        // QProcess is destroyed.
        reset.kill();
        reset.waitForFinished(5000);
        return fail("emptying the buckets did not finish");
    }
    if (reset.exitStatus() != QProcess::NormalExit || reset.exitCode() != 0)
        return fail("emptying the buckets failed: " + reset.readAll().toStdString());
    m_gatewayEndpoint = endpoint;
    // The gateway's keys replace the constructor's, so clients must ask for the key pair after
    // start(), not before.
    m_accessKeyId = accessKeyId;
    m_secret = secret;
    const auto colon = endpoint.rfind(':');
    m_port = colon == std::string::npos ? 0 : std::atoi(endpoint.c_str() + colon + 1);
    return m_port > 0 || fail("no port in " + endpoint);
}

// Tells which kind of peer start() will choose, from the environment alone; it doesn't check that
// the gateway answers.
bool S3Peer::onGateway()
{
    return !gatewayFolder().empty();
}

// Only the exact value "v4" changes the signature and sets a region; any other value, or none,
// keeps the defaults of S3Protocol.
engine::S3Protocol S3Peer::protocol()
{
    engine::S3Protocol chosen;
    if (qEnvironmentVariable("VELMORA_STORAGE_SIGNATURE") == QStringLiteral("v4")) {
        chosen.signature = engine::S3Signature::V4;
        chosen.region = "us-east-1";
    }
    return chosen;
}

// The same choice as protocol(), written as settings; an empty object means that nothing differs
// from the defaults.
nlohmann::ordered_json S3Peer::protocolSettings()
{
    const engine::S3Protocol chosen = protocol();
    if (chosen.signature != engine::S3Signature::V4)
        return nlohmann::ordered_json::object();
    return {{"signature", "v4"}, {"region", chosen.region}};
}

// May be called at any time, also twice. The process is asked to end and is killed after 5
// seconds; dropping it then removes its temporary folder. The port number stays, so endpoint()
// still names the old address of a stopped node peer.
void S3Peer::stop()
{
    // A gateway outlives its tests: it is only forgotten, and its port keeps answering.
    m_gatewayEndpoint.clear();
    if (!m_process)
        return;
    QProcess& p = m_process->process;
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    m_process.reset();
}

// For a gateway this means only that start() adopted it; the state of a node peer is asked of the
// process itself.
bool S3Peer::isRunning() const
{
    return !m_gatewayEndpoint.empty() || (m_process && m_process->process.state() == QProcess::Running);
}

std::string S3Peer::endpoint() const
{
    return m_gatewayEndpoint.empty() ? "http://127.0.0.1:" + std::to_string(m_port) : m_gatewayEndpoint;
}

// Empty on a gateway and whenever no node peer has been started, so a test that looks into the
// stored files needs the node peer.
std::string S3Peer::dataDirectory() const
{
    return m_process ? m_process->dir.path().toStdString() : std::string();
}

} // namespace velmora::test
