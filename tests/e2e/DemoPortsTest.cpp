// SPDX-License-Identifier: MIT
// The demo's port check: configuration files naming a port that something else holds come out with a
// free one in its place, the same everywhere that port was named in any of them, and every other value
// as it was.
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
    // The shop's console has a file of its own naming the same storage, and an address to listen on.
    json console = readJson(sourceDir() / "config" / "local-shop.json");
    console["storage"]["endpoint"] = local(busy);
    console["payment"]["host"] = config["payment"]["host"];
    console["board"] = {{"listen", "127.0.0.1:" + std::to_string(busy)}};
    QTemporaryDir dir;
    const std::filesystem::path in = dir.filePath("in.json").toStdString();
    const std::filesystem::path out = dir.filePath("out.json").toStdString();
    const std::filesystem::path shopIn = dir.filePath("shop-in.json").toStdString();
    const std::filesystem::path shopOut = dir.filePath("shop-out.json").toStdString();
    std::ofstream(in) << config.dump(4);
    std::ofstream(shopIn) << console.dump(4);

    QProcess run;
    run.start(node, {QString::fromStdString((sourceDir() / "scripts" / "demo-ports.js").string()),
                     QString::fromStdString(in.string()), QString::fromStdString(out.string()),
                     QString::fromStdString(shopIn.string()), QString::fromStdString(shopOut.string())});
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
    EXPECT_EQ(written, expected);
    json expectedConsole = console;
    expectedConsole["storage"]["endpoint"] = local(static_cast<quint16>(replacement));
    expectedConsole["board"]["listen"] = "127.0.0.1:" + std::to_string(replacement);
    EXPECT_EQ(readJson(shopOut), expectedConsole);
    QTcpServer taker;
    EXPECT_TRUE(taker.listen(QHostAddress::LocalHost, static_cast<quint16>(replacement))) << "not free";
}

} // namespace
} // namespace velmora::test
