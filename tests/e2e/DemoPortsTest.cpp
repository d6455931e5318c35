// SPDX-License-Identifier: MIT
// The demo's port check: a configuration naming a port that something else holds comes out with a
// free one in its place, everywhere that port was named, and every other value as it was.
#include "tests/support/TestPaths.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace velmora::test {
namespace {

using json = nlohmann::ordered_json;

json readJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

std::string local(quint16 port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

TEST(DemoPorts, ABusyPortIsReplacedEverywhereItIsNamed)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    ASSERT_FALSE(node.isEmpty()) << "node is not installed (scripts/setup.sh installs it)";
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
    const quint16 busy = holder.serverPort();
    const quint16 free = freePort();

    json config = readJson(sourceDir() / "config" / "local.json");
    config["webService"]["url"] = local(free);
    // The other services' ports too, so that a demo running beside the test changes nothing here.
    config["push"]["restHost"] = local(freePort());
    config["payment"]["host"] = local(freePort());
    for (const char* key : {"endpoint", "publicEndpoint", "regionalPublicEndpoint"})
        config["storage"][key] = local(busy);
    config["probe"]["port"] = busy;
    // The shops' order boards listen on HOST:PORT addresses, checked as the others.
    const std::string busyAddress = "127.0.0.1:" + std::to_string(busy);
    config["board"]["listen"] = busyAddress;
    config["board"]["listenByShop"] = {{"1002", "127.0.0.1:" + std::to_string(freePort())}};
    QTemporaryDir dir;
    const std::filesystem::path in = dir.filePath("in.json").toStdString();
    const std::filesystem::path out = dir.filePath("out.json").toStdString();
    std::ofstream(in) << config.dump(4);

    QProcess run;
    run.start(node, {QString::fromStdString((sourceDir() / "scripts" / "demo-ports.js").string()),
                     QString::fromStdString(in.string()), QString::fromStdString(out.string())});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const std::string said = run.readAllStandardError().toStdString();
    EXPECT_NE(said.find("port " + std::to_string(busy) + " is busy"), std::string::npos) << said;

    const json written = readJson(out);
    ASSERT_TRUE(written.is_object());
    const int replacement = written["probe"]["port"].get<int>();
    EXPECT_NE(replacement, busy);
    json expected = config;
    for (const char* key : {"endpoint", "publicEndpoint", "regionalPublicEndpoint"})
        expected["storage"][key] = local(static_cast<quint16>(replacement));
    expected["probe"]["port"] = replacement;
    expected["board"]["listen"] = "127.0.0.1:" + std::to_string(replacement);
    EXPECT_EQ(written, expected);
    QTcpServer taker;
    EXPECT_TRUE(taker.listen(QHostAddress::LocalHost, static_cast<quint16>(replacement))) << "not free";
}

} // namespace
} // namespace velmora::test
