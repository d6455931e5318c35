// SPDX-License-Identifier: MIT
#include "app/orders/exchange/Notification.h"

#include "tests/app/orders/OrdersPeers.h"

#include <QByteArray>
#include <httplib.h>

#include <fstream>
#include <sstream>

namespace velmora::test {
namespace {

using json = nlohmann::ordered_json;
// Sends order notifications to a shop's segment and checks what arrives at a push sandbox, a child
// process that appends each request to a file as a line of JSON. One route goes straight to the
// push host, the other through the web service, which adds its own key. Delays run on the
// runtime's clock, moved by advance, while processes and sockets need real time, which settle
// waits for. The activity flag ties the two together: it goes up with the call and comes down when
// the sending has ended.
const std::string RestKey = "dmVsbW9yYS1wdXNoLXNhbmRib3gtbG9jYWwta2V5LW9ubHkh";
const std::string AppId = "00000000-0000-4000-8000-000000000042";

class NotificationTest : public OrdersPeers {
protected:
    std::string recordFile() const
    {
        return (std::filesystem::path(dir.path().toStdString()) / "push.jsonl").string();
    }
    // A file that does not exist yet reads as an empty list, which the check before the send delay
    // relies on. A line that is not valid JSON throws and fails the test.
    std::vector<json> recorded() const
    {
        std::vector<json> entries;
        std::ifstream in(recordFile());
        for (std::string line; std::getline(in, line);)
            entries.push_back(json::parse(line));
        return entries;
    }
    // The two ports play separate roles: one is where the notification is posted, the other where
    // the network is probed beforehand. Tests break one and keep the other working.
    app::NotificationSettings settingsFor(int pushPort, int probePort) const
    {
        return {"http://127.0.0.1:" + std::to_string(pushPort), RestKey, AppId, "127.0.0.1", probePort};
    }
};

TEST_F(NotificationTest, TheShopsSegmentGetsTheTextInTheCustomersLanguage)
{
    ServerProcess sandbox(builtTool("service/sandboxes/velmora-push-sandbox"),
                          {"--app-id", AppId, "--record", recordFile()});
    // The sandbox's port is used below, so the test stops here if the process did not come up.
    ASSERT_TRUE(sandbox.isReady()) << sandbox.errors();
    start();
    engine::HttpClient http(runtime);
    app::Notification notification(runtime, http, settingsFor(sandbox.port(), probe.serverPort()),
                                   nativeAlerts, [this](bool shown) { activityShown = shown; });
    notification.sendNotiToSeg(app::Notification::shopSegment("42"),
                               app->dataContext().getText("sendOrderTime"));
    EXPECT_TRUE(activityShown);
    // Stops 10 ms short of the delay to show that nothing leaves early; the next advance completes
    // it.
    runtime.advance(app::Notification::SendDelayMs - 10);
    EXPECT_TRUE(recorded().empty()) << "the message file goes first";
    runtime.advance(10);
    ASSERT_TRUE(settle([this] { return !activityShown; }));
    const auto entries = recorded();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["authorized"], true);
    // The whole body is compared, so an added member fails as well. In these braces a list of
    // pairs becomes an object and the single string an array.
    EXPECT_EQ(entries[0]["body"],
              (json{{"app_id", AppId},
                    {"included_segments", {"42Shop"}},
                    {"data", {{"foo", "cust"}}},
                    {"contents", {{"en", app->dataContext().getText("sendOrderTime")}}}}));
    EXPECT_FALSE(app->dataContext().getText("sendOrderTime").empty());
    EXPECT_TRUE(nativeAlerts.shown.empty());
}

// The device holds no push key: the web service, which does, sends for the account that proves
// itself with its secret.
TEST_F(NotificationTest, ThroughTheServiceTheShopsSegmentGetsTheTextWithTheServicesKey)
{
    const std::string db = (std::filesystem::path(dir.path().toStdString()) / "notify.db").string();
    // The shop is written to the database by a separate run that finishes before the service opens
    // the same file.
    const ToolRun added = runTool(builtTool("service/velmora-service"),
                                  {"shop", "add", "--code", "code42", "--id", "42", "--label", "Shop 42",
                                   "--home-msg", "en=Welcome", "--event-folder", "orders-42", "--db", db});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // A child process gets its environment when it starts, so the key is set before the service is
    // launched. It is removed straight afterwards, so the notification code in this process cannot
    // pick it up there.
    qputenv("VELMORA_PUSH_REST_KEY", QByteArray::fromStdString(RestKey));
    ServerProcess sandbox(builtTool("service/sandboxes/velmora-push-sandbox"),
                          {"--app-id", AppId, "--record", recordFile()});
    ASSERT_TRUE(sandbox.isReady()) << sandbox.errors();
    ServerProcess service(builtTool("service/velmora-service"),
                          {"serve", "--db", db, "--push-host",
                           "http://127.0.0.1:" + std::to_string(sandbox.port()), "--push-app-id", AppId});
    qunsetenv("VELMORA_PUSH_REST_KEY");
    ASSERT_TRUE(service.isReady()) << service.errors();
    const std::string secret(64, 'd');
    httplib::Client client("127.0.0.1", service.port());
    // Registers the account together with its secret. Account id, device id and secret must be the
    // same ones the callback below returns, since the service matches the notification against
    // them.
    const auto saved = client.Post("/AccountSave", {{"Authorization", "Bearer " + secret}},
                                   json{{"name", "Dupont"},
                                        {"firstName", "Jean"},
                                        {"adress", "1 rue Haute"},
                                        {"town", "Paris"},
                                        {"postalCode", "75011"},
                                        {"phone", "0102030405"},
                                        {"mail", "j@d.fr"},
                                        {"account_id", "dupont75"},
                                        {"device_id", "device-1"}}
                                       .dump(),
                                   "application/json");
    ASSERT_TRUE(saved && saved->status == 201) << (saved ? saved->body : "no answer");

    start();
    engine::HttpClient http(runtime);
    // Port 1 is not the sandbox's port, so a request sent directly would not be recorded. An entry
    // in the file therefore proves the route through the service.
    app::NotificationSettings settings = settingsFor(1, probe.serverPort());
    settings.restApiKey.clear();
    settings.throughService = app::NotificationSettings::ThroughService{
        "http://127.0.0.1:" + std::to_string(service.port()), [&secret] {
            return app::NotifyingAccount{"dupont75", "device-1", secret};
        }};
    app::Notification notification(runtime, http, settings, nativeAlerts,
                                   [this](bool shown) { activityShown = shown; });
    notification.sendToShop("42", app->dataContext().getText("sendOrderTime"));
    runtime.advance(app::Notification::SendDelayMs);
    // The end of the activity and the record come from different processes, so both are waited
    // for.
    ASSERT_TRUE(settle([this] { return !activityShown && !recorded().empty(); }));
    const auto entries = recorded();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["authorized"], true) << "with the service's key";
    EXPECT_EQ(entries[0]["body"]["included_segments"], json::array({"42Shop"}));
    EXPECT_EQ(entries[0]["body"]["contents"]["en"], app->dataContext().getText("sendOrderTime"));
}

TEST_F(NotificationTest, WithoutANetworkOnlyTheAlertIsShown)
{
    start();
    engine::HttpClient http(runtime);
    app::Notification notification(runtime, http, settingsFor(1, std::stoi(deadEndpoint().substr(17))),
                                   nativeAlerts, [this](bool shown) { activityShown = shown; });
    notification.sendNotiToSeg("42Shop", "text");
    // The clock is not advanced first: the alert is there as soon as the call returns.
    ASSERT_EQ(nativeAlerts.shown.size(), 1u);
    EXPECT_EQ(nativeAlerts.shown[0].title, "Alert");
    EXPECT_EQ(nativeAlerts.shown[0].message, "Please check Internet connection...");
    EXPECT_EQ(nativeAlerts.shown[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(activityShown);
    EXPECT_EQ(runtime.timers().activeCount(), 0u) << "nothing is sent later";
}

// Each notification holds the activity up to a limit counted from its own call. With S for the
// delay and L for the limit, the calls are at 0 and S/2 and the limits at L and L + S/2. The
// checks fall at L - 10, L + 10 and L + S/2 + 10, and the flag may drop at the last one only.
TEST_F(NotificationTest, TheActivityEndsInTimeWhenThePushServiceNeverAnswers)
{
    start();
    // A push host that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    engine::HttpClient http(runtime);
    app::Notification notification(runtime, http, settingsFor(silent.serverPort(), probe.serverPort()),
                                   nativeAlerts, [this](bool shown) { activityShown = shown; });
    notification.sendNotiToSeg("42Shop", "first");
    runtime.advance(app::Notification::SendDelayMs / 2);
    notification.sendNotiToSeg("42Shop", "second");
    runtime.advance(app::Notification::SendDelayMs);
    // Proves that a request is really waiting for its answer, so it is the limit that ends the
    // activity and not a send that never happened.
    ASSERT_TRUE(settle([&] { return silent.hasPendingConnections(); })) << "the request went out";
    // S/2 + S have passed already; taking off 1.5 S and 10 brings the clock to L - 10.
    runtime.advance(app::Notification::ActivityLimitMs - app::Notification::SendDelayMs * 1.5 - 10);
    EXPECT_TRUE(activityShown);
    runtime.advance(20);
    EXPECT_TRUE(activityShown) << "the second notification still holds it";
    runtime.advance(app::Notification::SendDelayMs / 2);
    EXPECT_FALSE(activityShown);
}

} // namespace
} // namespace velmora::test
