// SPDX-License-Identifier: MIT
// Faults where the web service signs the app's storage requests: a lost reply of storage or of the
// service leaves no order sent twice and none lost, and the app finds out what storage took through
// the requests the service signs for it.
#include "app/core/Enumerations.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "tests/app/orders/OrdersPeers.h"
#include "tests/support/EventWait.h"
#include "tests/support/FaultProxy.h"

#include <QByteArray>
#include <QtGlobal>

namespace velmora::test {
namespace {

using Fault = FaultProxy::Fault;
using json = nlohmann::ordered_json;
namespace ev = app::events;

// Runs orders through two proxies: the app reaches a signing service through one and storage
// through the other, and the service signs for the storage proxy's endpoint. A test injects a
// fault into one proxy, drives network and engine clock until the app has reacted, then compares
// the app's status with the keys that storage really holds. The fixture builds this chain from
// storage upwards, and saves an account before any order is sent.
const std::string Secret(64, '5');

class SafeModeFaults : public OrdersPeers {
protected:
    void SetUp() override
    {
        OrdersPeers::SetUp();
        // Storage outlives a case, so orders or answers left by an earlier one would upset the key
        // counts.
        removeKeysUnder(std::string(EventFolder) + "/");
        removeKeysUnder(std::string(AnswerFolder) + "/");
        static bool registered = false;
        // exchange returns the old value, so the shop is added by the first case alone.
        if (!std::exchange(registered, true))
            addShop("code42", "42");
        // Comes before the signer, which takes this proxy's endpoint on its command line.
        storage = std::make_unique<FaultProxy>(s_peer->port());
        // A service of its own that signs for the storage behind the proxy, over the suite's database.
        qputenv("VELMORA_STORAGE_ACCESS_KEY_ID", QByteArray::fromStdString(s_peer->accessKeyId()));
        qputenv("VELMORA_STORAGE_SECRET", QByteArray::fromStdString(s_peer->secret()));
        const std::string db =
            (std::filesystem::path(s_serviceDir->path().toStdString()) / "service.db").string();
        signer = std::make_unique<ServerProcess>(
            builtTool("service/velmora-service"),
            std::vector<std::string>{"serve", "--db", db, "--storage-endpoint", storage->endpoint()});
        // The secret is needed in the environment only until the signer has been constructed.
        qunsetenv("VELMORA_STORAGE_SECRET");
        ASSERT_TRUE(signer->isReady()) << signer->errors();
        service = std::make_unique<FaultProxy>(signer->port());

        // Each case is a device of its own, with an account the service knows.
        static int devices = 0;
        Device device;
        device.deviceId = "safe-device-" + std::to_string(++devices);
        device.accountSecret = Secret;
        start(device, Endpoints{service->endpoint(), storage->endpoint(), true});
        std::optional<json> saved;
        orders().myAccountData().saveMyAccountASync(customerRecord(), [&saved](const json& r) { saved = r; });
        // The save has to succeed before the account id is read from the settings below.
        ASSERT_TRUE(waitUntil(
            [&] {
                if (errors->isVisible)
                    errors->dismiss();
                return saved.has_value();
            },
            15000));
        ASSERT_TRUE(saved->value("success", false));
        accountId = setting(app::settingsKeys::accountId).get<std::string>();
        loadData();
        basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
    }

    void TearDown() override
    {
        // The app side goes down first, while its proxies still exist; then each proxy or process
        // goes before the one it forwards to or signs for.
        OrdersPeers::TearDown();
        service.reset();
        signer.reset();
        storage.reset();
    }

    /// Runs the network and the clock until `over`, dismissing error dialogs as a customer would.
    bool runUntil(const std::function<bool()>& over)
    {
        // The first 80 rounds move the clock by up to 20 seconds in all, the other 120 by up to 20
        // minutes. A round that dismisses a dialog leaves the clock alone and does not test
        // `over`.
        for (int round = 0; round < 200; ++round) {
            // The condition never holds, so the wait runs its full length and gives the network
            // time to answer.
            waitUntil([] { return false; }, 30);
            if (errors->isVisible) {
                errors->dismiss();
                continue;
            }
            if (over())
                return true;
            runtime.advance(round < 80 ? 250 : 10000);
        }
        return false;
    }

    bool sendOrder()
    {
        bool sent = false;
        // Counted before sending, so that a dialog hidden earlier does not end the wait. If the
        // wait runs out, `sent` is still false and the order counts as unsent.
        const int hidden = log->count(ev::hideWaitingDialog);
        exchange().sendDataWithOrder(app::eventType::newOrder, [&sent] { sent = true; });
        runUntil([&] { return log->count(ev::hideWaitingDialog) > hidden; });
        return sent;
    }

    std::size_t ordersAtTheShop() const
    {
        // The account id and code 101 in the prefix keep other messages out of the count.
        return keysUnder(std::string(EventFolder) + "/" + accountId + "_101_").size();
    }

    std::unique_ptr<FaultProxy> storage;
    std::unique_ptr<ServerProcess> signer;
    std::unique_ptr<FaultProxy> service;
    std::string accountId;
};

TEST_F(SafeModeFaults, AnOrderWhoseStorageReplyIsLostIsFoundThroughTheSignedLookUp)
{
    storage->inject(Fault::ReplyLost, "PUT /velmora/" + std::string(EventFolder) + "/");
    EXPECT_TRUE(sendOrder()) << "storage took the order: it is sent";
    EXPECT_GT(storage->faulted(), 0);
    EXPECT_EQ(status(), app::eventType::newOrder);
    EXPECT_EQ(ordersAtTheShop(), 1u);
}

TEST_F(SafeModeFaults, AnOrderWhoseGrantIsLostIsSentOnceLater)
{
    // The order cannot be uploaded without the grant, hence no key in storage after the first
    // attempt and exactly one after the second.
    service->inject(Fault::ReplyLost, "/StorageGrant");
    EXPECT_FALSE(sendOrder()) << "nothing reached storage";
    EXPECT_GT(service->faulted(), 0);
    EXPECT_EQ(status(), app::eventType::noOrder);
    EXPECT_EQ(ordersAtTheShop(), 0u);
    service->clear();
    EXPECT_TRUE(sendOrder());
    EXPECT_EQ(status(), app::eventType::newOrder);
    EXPECT_EQ(ordersAtTheShop(), 1u);
}

TEST_F(SafeModeFaults, AnAnswerListedThroughAFailingServiceIsTakenOnceItAnswers)
{
    ASSERT_TRUE(sendOrder());
    // With polling off, the answer is fetched just by the two explicit calls below, although
    // runUntil moves the clock.
    exchange().stopPolling();
    putAnswer(accountId + "_102_20240307_091000.json", {{"event_type", 102}, {"data", json::object()}});
    service->inject(Fault::ServerError, "/StorageList");
    // runUntil dismisses dialogs as they appear, so the growing message list is what shows that an
    // error came up.
    const std::size_t shownBefore = errors->messages.size();
    exchange().getDataFromServer();
    EXPECT_TRUE(runUntil([&] { return errors->messages.size() > shownBefore; }));
    EXPECT_EQ(status(), app::eventType::newOrder) << "nothing is taken from a failed listing";
    service->clear();
    exchange().getDataFromServer();
    // Taken, its notice dismissed: the order is in the history and over.
    EXPECT_TRUE(runUntil([&] { return status() == app::eventType::noOrder; }));
    const auto history = orders().history().returnHistory();
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ((*history)["list"].size(), 1u);
    // Waited for separately, as the status can change before the delete has reached storage.
    EXPECT_TRUE(runUntil([&] { return keysUnder(std::string(AnswerFolder) + "/" + accountId).empty(); }))
        << "the answer is deleted through its grant";
}

} // namespace
} // namespace velmora::test
