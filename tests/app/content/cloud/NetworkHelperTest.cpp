// SPDX-License-Identifier: MIT
#include "app/content/cloud/NetworkHelper.h"

#include "app/core/Events.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>

using namespace velmora;
using namespace velmora::app;
using engine::NetworkReach;

namespace {

// A loopback port that can be opened and closed again: the probe host coming and going.
class ProbeHost {
public:
    ProbeHost()
    {
        QTcpServer first;
        first.listen(QHostAddress::LocalHost);
        m_port = first.serverPort();
    }
    void open()
    {
        m_server = std::make_unique<QTcpServer>();
        ASSERT_TRUE(m_server->listen(QHostAddress::LocalHost, m_port));
    }
    void close() { m_server.reset(); }
    int port() const { return m_port; }

private:
    quint16 m_port = 0;
    std::unique_ptr<QTcpServer> m_server;
};

struct Probe : ::testing::Test {
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{NetworkReach::Online};
    ProbeHost host;
    std::vector<bool> changes;
    engine::Subscription listening{runtime.events(), events::networkStatusChanged,
                                   [this](const engine::Event& e) {
                                       changes.push_back(e.fields.flag("status"));
                                   }};
    std::unique_ptr<NetworkHelper> network;

    void SetUp() override
    {
        network = std::make_unique<NetworkHelper>(
            runtime, CloudSettings{.probeHost = "127.0.0.1", .probePort = host.port()}, reports);
    }
};

} // namespace

TEST_F(Probe, AReachableHostIsRememberedAndAnnouncedOnce)
{
    host.open();
    EXPECT_EQ(network->reachability(), std::nullopt);
    EXPECT_TRUE(network->isConnected());
    host.close();
    EXPECT_TRUE(network->isConnected()) << "a known state answers without probing";
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_FALSE(network->isRetryPending());
}

TEST_F(Probe, AnUnreachableHostLeavesTheStateUnknownAndReprobesAfter2000ThenEvery180000)
{
    EXPECT_FALSE(network->isConnected());
    EXPECT_EQ(network->reachability(), std::nullopt);
    EXPECT_TRUE(changes.empty());

    runtime.advance(NetworkHelper::FirstRetryMs); // fails again: the next one waits three minutes
    EXPECT_TRUE(network->isRetryPending());
    host.open();
    runtime.advance(NetworkHelper::LaterRetryMs - 1);
    EXPECT_TRUE(changes.empty());
    runtime.advance(1);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(network->reachability(), true);
    EXPECT_FALSE(network->isRetryPending());
}

TEST_F(Probe, QuestionsWhileUnknownProbeEachTimeButKeepOneReprobe)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(network->isConnected());
    EXPECT_EQ(runtime.timers().activeCount(), 1u);
    host.open();
    EXPECT_TRUE(network->isConnected()) << "still unknown, so the question probes again";
}

TEST_F(Probe, NoNetworkReportedMeansUnreachableWithoutTrying)
{
    host.open();
    reports.set(NetworkReach::Disconnected);
    EXPECT_FALSE(network->isConnected());
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(network->isRetryPending());
}

TEST_F(Probe, PlatformReportsAreAppliedAsTheyCome)
{
    struct Step {
        NetworkReach report;
        std::optional<bool> state;
        std::vector<bool> changes;
    };
    // From unknown a loss is no news; a lost connection is; Unknown tells nothing.
    const Step steps[] = {
        {NetworkReach::Disconnected, std::nullopt, {}},
        {NetworkReach::Online, true, {true}},
        {NetworkReach::Online, true, {true}},
        {NetworkReach::Unknown, true, {true}},
        {NetworkReach::Local, false, {true, false}},
        {NetworkReach::Disconnected, false, {true, false}},
        {NetworkReach::Online, true, {true, false, true}},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        reports.set(s.report);
        EXPECT_EQ(network->reachability(), s.state);
        EXPECT_EQ(changes, s.changes);
    }
    EXPECT_EQ(runtime.timers().activeCount(), 0u) << "reports schedule no probe";
}

TEST_F(Probe, AProbeThatLosesTheConnectionRetriesAfter2000Again)
{
    EXPECT_FALSE(network->isConnected());
    runtime.advance(NetworkHelper::FirstRetryMs); // second failure: next probe in three minutes
    reports.set(NetworkReach::Online);            // meanwhile the platform says the internet is back
    EXPECT_EQ(changes, std::vector<bool>{true});

    runtime.advance(NetworkHelper::LaterRetryMs); // the probe host still does not answer
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(network->reachability(), false);
    EXPECT_FALSE(network->isConnected()) << "known unreachable answers without probing";

    host.open();
    runtime.advance(NetworkHelper::FirstRetryMs - 1);
    EXPECT_EQ(changes.size(), 2u);
    runtime.advance(1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}
