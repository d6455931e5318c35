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
    // Takes a port from the system and gives it up again when `first` goes out of scope, so the
    // host starts closed but its number is already fixed for the settings.
    ProbeHost()
    {
        QTcpServer first;
        first.listen(QHostAddress::LocalHost);
        m_port = first.serverPort();
    }
    void open()
    {
        // Replacing the pointer destroys a server that is still listening, so open() may be called
        // twice in a row without the port being in use by the first.
        m_server = std::make_unique<QTcpServer>();
        ASSERT_TRUE(m_server->listen(QHostAddress::LocalHost, m_port));
    }
    void close() { m_server.reset(); }
    int port() const { return m_port; }

private:
    quint16 m_port = 0;
    std::unique_ptr<QTcpServer> m_server;
};

// `changes` is declared before the subscription that appends to it, and `network` comes last, so
// it is destroyed before the runtime, reports and listener.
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
    // Creating the helper probes nothing: the state is unknown although the platform reports
    // Online.
    EXPECT_EQ(network->reachability(), std::nullopt);
    EXPECT_TRUE(network->isConnected());
    host.close();
    EXPECT_TRUE(network->isConnected()) << "a known state answers without probing";
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_FALSE(network->isRetryPending());
}

TEST_F(Probe, AnUnreachableHostLeavesTheStateUnknownAndReprobesAfter2000ThenEvery180000)
{
    // A failed first probe answers false but stores nothing, so the state stays unknown and no
    // change is announced.
    EXPECT_FALSE(network->isConnected());
    EXPECT_EQ(network->reachability(), std::nullopt);
    EXPECT_TRUE(changes.empty());

    runtime.advance(NetworkHelper::FirstRetryMs); // fails again: the next one waits three minutes
    EXPECT_TRUE(network->isRetryPending());
    host.open();
    // Opening the host triggers nothing by itself. One millisecond before the interval ends there
    // is still no probe; the next millisecond completes it, and the success ends the retries.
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
    // Five failed questions would leave five timers if each scheduled its own. Time isn't advanced
    // here, so the later success comes from the question and not from the timer.
    EXPECT_EQ(runtime.timers().activeCount(), 1u);
    host.open();
    EXPECT_TRUE(network->isConnected()) << "still unknown, so the question probes again";
}

TEST_F(Probe, NoNetworkReportedMeansUnreachableWithoutTrying)
{
    // The host would answer, so a false result can come only from the platform's report.
    host.open();
    reports.set(NetworkReach::Disconnected);
    EXPECT_FALSE(network->isConnected());
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(network->isRetryPending());
}

TEST_F(Probe, PlatformReportsOnlyProbeAgain)
{
    struct Step {
        NetworkReach report;
        bool hostOpen;
        std::optional<bool> state;
        std::vector<bool> changes;
    };
    // "Online" with the probe host blocked is no reachability; a lost connection is news; Unknown
    // tells nothing, not even a reason to probe.
    const Step steps[] = {
        {NetworkReach::Online, false, std::nullopt, {}},
        {NetworkReach::Disconnected, true, std::nullopt, {}},
        {NetworkReach::Local, true, true, {true}},
        {NetworkReach::Unknown, false, true, {true}},
        {NetworkReach::Online, false, false, {true, false}},
        {NetworkReach::Online, true, true, {true, false, true}},
        {NetworkReach::Disconnected, true, false, {true, false, true, false}},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        // The host is set up before the report, because the report probes at once.
        if (s.hostOpen)
            host.open();
        else
            host.close();
        reports.set(s.report);
        EXPECT_EQ(network->reachability(), s.state);
        EXPECT_EQ(changes, s.changes);
    }
}

TEST_F(Probe, AProbeThatLosesTheConnectionRetriesAfter2000Again)
{
    // Leaves the state unknown with a retry pending, so the report below has to succeed ahead of
    // that timer.
    EXPECT_FALSE(network->isConnected());
    host.open();
    reports.set(NetworkReach::Online); // the platform says the internet is back, and it is
    EXPECT_EQ(changes, std::vector<bool>{true});

    host.close();
    reports.set(NetworkReach::Local); // the probe host no longer answers
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(network->reachability(), false);
    EXPECT_FALSE(network->isConnected()) << "known unreachable answers without probing";

    host.open();
    // The wait starts over at the short delay: nothing happens up to 1999 ms, and at 2000 ms the
    // probe succeeds. Had the long interval applied, the third change would be missing.
    runtime.advance(NetworkHelper::FirstRetryMs - 1);
    EXPECT_EQ(changes.size(), 2u);
    runtime.advance(1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}
