// SPDX-License-Identifier: MIT
// The fault suite: each step of the synchronization and of an order, with the storage or the web
// service behind a proxy that drops, delays, answers 503, truncates or resets that step's request, or
// passes it and loses the reply. Whatever the fault, the app never rests behind the waiting dialog or
// a popup, no version or order status moves forward on a failure, the basket stays on the device, and
// once the fault is gone the same step succeeds. A message to the shop that storage took counts as
// sent although its reply was lost, and the shop's folder never holds two of it.
#include "app/core/Enumerations.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "engine/io/JsonFile.h"
#include "tests/app/orders/OrdersPeers.h"
#include "tests/support/EventWait.h"
#include "tests/support/FaultProxy.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace velmora::test {
namespace {

using Fault = FaultProxy::Fault;
using json = nlohmann::ordered_json;
namespace keys = app::settingsKeys;
namespace ev = app::events;

enum class Peer { Storage, Service };

/// A step of the app's work and the request of it the fault hits.
struct Step {
    const char* name;
    Peer peer;
    const char* match; ///< a part of that request's request line
};

const Step Steps[] = {
    {"verification", Peer::Service, "/VerifyKeyCode"},
    {"creditsPage", Peer::Storage, "credits.html"},
    {"versionFile", Peer::Storage, "content-version.json"},
    {"dataArchive", Peer::Storage, "content-updates/data"},
    {"imagesArchive", Peer::Storage, "content-updates/images"},
    {"newOrder", Peer::Storage, "PUT /velmora/v1.0/pizza-shops/orders-42/"},
    {"answerListing", Peer::Storage, "prefix=v1.0%2Fpizza-shops%2F42%2FEVENT_CONSUMERS"},
    {"answerRead", Peer::Storage, "GET /velmora/v1.0/pizza-shops/42/EVENT_CONSUMERS/"},
    {"answerDelete", Peer::Storage, "DELETE /velmora/v1.0/pizza-shops/42/EVENT_CONSUMERS/"},
    {"periodAcceptance", Peer::Storage, "PUT /velmora/v1.0/pizza-shops/orders-42/dupont75_112_"},
    {"cancellation", Peer::Storage, "PUT /velmora/v1.0/pizza-shops/orders-42/dupont75_114_"},
    {"accountSave", Peer::Service, "/AccountSave"},
};

void PrintTo(const Step& step, std::ostream* out)
{
    *out << step.name;
}

/// Short beside every time-out: a delayed request is answered.
constexpr int DelayMs = 100;

const Fault Faults[] = {Fault::Drop,     Fault::Delay, Fault::ServerError,
                        Fault::Truncate, Fault::Reset, Fault::ReplyLost};

class FaultSuite : public OrdersPeers, public ::testing::WithParamInterface<std::tuple<Step, Fault>> {
protected:
    void SetUp() override
    {
        OrdersPeers::SetUp();
        // Every case sends under the same names: none may see another's messages.
        removeKeysUnder(std::string(EventFolder) + "/");
        storage = std::make_unique<FaultProxy>(s_peer->port());
        service = std::make_unique<FaultProxy>(s_service->port());
        // Once per process: the peers serve the whole suite.
        static bool registered = false;
        if (!std::exchange(registered, true))
            addShop("code42", "42");
        // The device holds version 1 of shop 42, whose version 2 is published.
        start();
        for (const auto& [name, bytes] : catalogFiles("Old pizza"))
            writeDeviceFile("velmora/v1.0/pizza-shops/42/data/" + name, bytes);
        publishShop("42", 2, 2, "New pizza");
        restart(Endpoints{service->endpoint(), storage->endpoint()});
        loadData();
        basket().updateBasket(entry("12", 9.5), app::orderState::building, false);
        settleNetwork();
    }

    void TearDown() override
    {
        OrdersPeers::TearDown();
        storage.reset();
        service.reset();
    }

    FaultProxy& proxyOf(Peer peer) { return peer == Peer::Storage ? *storage : *service; }

    /// Lets the network answer for a moment without moving the engine clock.
    void settleNetwork()
    {
        waitUntil([] { return false; }, 30);
    }

    /// Runs the network and the engine clock (time-outs included) until the step is over: `over`
    /// holds, no transfer is framed by the loading popup and no error dialog waits. Error dialogs are
    /// dismissed as they come, as a customer would.
    bool runUntil(const std::function<bool()>& over)
    {
        for (int round = 0; round < 400; ++round) {
            settleNetwork();
            if (errors->isVisible) {
                errors->dismiss();
                continue;
            }
            if (over() && !shown(ev::showLoadingPopup, ev::removeLoadingPopup))
                return true;
            if (over())
                continue; // a transfer that follows the step: let it end before the clock moves on
            // Slowly first, so that a delayed answer comes well within its time-out even on a busy
            // machine; then on to the longest time-out.
            runtime.advance(round < 80 ? 250 : 10000);
        }
        return false;
    }

    bool shown(const char* show, const char* hide) const
    {
        bool visible = false;
        for (const std::string& name : log->names) {
            if (name == show)
                visible = true;
            else if (name == hide || name == ev::hideAllDialogs)
                visible = false;
        }
        return visible;
    }

    /// The progress popup closes itself after its last step.
    bool progressPopupOpen() const
    {
        bool open = false;
        double stepsLeft = 0;
        std::size_t shows = 0;
        for (const std::string& name : log->names) {
            if (name == ev::showProgressPopup) {
                open = true;
                stepsLeft = log->progressSteps.at(shows++);
            } else if (name == ev::progressPopupStepUp && open) {
                open = --stepsLeft > 0;
            } else if (name == ev::removeProgressPopup) {
                open = false;
            }
        }
        return open;
    }

    void expectNotStuck()
    {
        EXPECT_FALSE(shown(ev::showWaitingDialog, ev::hideWaitingDialog)) << "left behind the waiting dialog";
        EXPECT_FALSE(progressPopupOpen()) << "left behind the progress popup";
        EXPECT_FALSE(shown(ev::showLoadingPopup, ev::removeLoadingPopup)) << "left behind the loading popup";
        EXPECT_FALSE(errors->isVisible);
    }

    /// The basket's entry, in memory and in its file.
    void expectBasketKept()
    {
        ASSERT_EQ(app::BasketHandler::productCount(basket().basket()), 1u);
        const auto file = engine::io::readJsonFile(basket().basketFile());
        ASSERT_TRUE(file.ok()) << file.error;
        EXPECT_EQ(file.value["data"]["products"][0]["product_id"], "12");
    }

    long long version(const char* key) const { return setting(key).get<long long>(); }

    /// A version is at 2 only with version 2's content on the device.
    void expectVersionsMatchTheContent()
    {
        const long long data = version(keys::dataVersion);
        const long long images = version(keys::imagesVersion);
        EXPECT_TRUE(data == 1 || data == 2) << data;
        EXPECT_TRUE(images == 1 || images == 2) << images;
        if (data == 2) {
            EXPECT_NE(deviceFile("velmora/v1.0/pizza-shops/42/data/pizzas.json").find("New pizza"),
                      std::string::npos);
        }
        if (images == 2) {
            EXPECT_EQ(deviceFile("velmora/v1.0/pizza-shops/42/images/pizza-logo.png"), "logo v2");
        }
    }

    /// The synchronization that a start or a resume runs, to its end.
    bool synchronize()
    {
        const int home = log->count(ev::goToHomePage);
        const int asked = log->count(ev::showPlaceCodeDialog);
        content->sync().verifyKeyCode("code42");
        return runUntil([&] {
            return log->count(ev::goToHomePage) > home || log->count(ev::showPlaceCodeDialog) > asked;
        });
    }

    /// Sends the basket as a new order; true once it is stored.
    bool sendOrder()
    {
        bool sent = false;
        const int hidden = log->count(ev::hideWaitingDialog);
        exchange().sendDataWithOrder(app::eventType::newOrder, [&sent] { sent = true; });
        runUntil([&] { return log->count(ev::hideWaitingDialog) > hidden; });
        return sent;
    }

    /// An order sent, the shop's answer of this code waiting in its folder; polling is left to the test.
    void orderWithAnswer(int code, const json& data = json::object())
    {
        ASSERT_TRUE(sendOrder());
        exchange().stopPolling();
        putAnswer("dupont75_" + std::to_string(code) + "_20240307_091000.json",
                  {{"event_type", code}, {"data", data}});
    }

    /// One poll, to its end.
    void poll()
    {
        const int messages = int(errors->messages.size());
        exchange().getDataFromServer();
        runUntil([&] { return int(errors->messages.size()) > messages; });
        runtime.advance(100);
    }

    bool accountSaved()
    {
        std::optional<json> result;
        orders().myAccountData().saveMyAccountASync(customerRecord(),
                                                    [&result](const json& r) { result = r; });
        runUntil([&] { return result.has_value(); });
        return result && result->value("success", false);
    }

    std::unique_ptr<FaultProxy> storage;
    std::unique_ptr<FaultProxy> service;
};

TEST_P(FaultSuite, NeverStuckNothingAdvancesOnFailureAndTheBasketStays)
{
    const auto [step, fault] = GetParam();
    FaultProxy& proxy = proxyOf(step.peer);
    const std::string name = step.name;

    if (name == "verification" || name == "creditsPage" || name == "versionFile" || name == "dataArchive" ||
        name == "imagesArchive") {
        proxy.inject(fault, step.match, DelayMs);
        EXPECT_TRUE(synchronize()) << "the synchronization never ended";
        EXPECT_GT(proxy.faulted(), 0) << "the fault never met its request";
        expectNotStuck();
        expectVersionsMatchTheContent();
        expectBasketKept();
        proxy.clear();
        EXPECT_TRUE(synchronize());
        EXPECT_EQ(version(keys::dataVersion), 2);
        EXPECT_EQ(version(keys::imagesVersion), 2);
        EXPECT_EQ(pizzaTitles(), std::vector<std::string>{"New pizza"});
    } else if (name == "newOrder") {
        removeKeysUnder(std::string(EventFolder) + "/");
        proxy.inject(fault, step.match, DelayMs);
        const bool sent = sendOrder();
        EXPECT_GT(proxy.faulted(), 0);
        expectNotStuck();
        expectBasketKept();
        if (fault == Fault::ReplyLost) {
            EXPECT_TRUE(sent) << "storage took the order: it is sent";
            EXPECT_EQ(std::count(errors->messages.begin(), errors->messages.end(), networkErrorText()), 0)
                << "the customer is not told the network failed";
        }
        if (!sent) {
            EXPECT_EQ(status(), app::eventType::noOrder);
            proxy.clear();
            // A minute later: a second name would be a second order, had the first one arrived.
            moment.minute += 1;
            EXPECT_TRUE(sendOrder());
        }
        EXPECT_EQ(status(), app::eventType::newOrder);
        EXPECT_TRUE(exchange().isPolling());
        EXPECT_EQ(keysUnder(std::string(EventFolder) + "/dupont75_101_").size(), 1u)
            << "one order at the shop";
    } else if (name == "answerListing" || name == "answerRead") {
        orderWithAnswer(app::eventType::orderAccepted);
        proxy.inject(fault, step.match, DelayMs);
        poll();
        EXPECT_GT(proxy.faulted(), 0);
        expectNotStuck();
        if (status() == app::eventType::newOrder) {
            expectBasketKept();
            proxy.clear();
            poll();
        }
        EXPECT_EQ(status(), app::eventType::noOrder) << "the acceptance was taken and dismissed";
        const auto history = orders().history().returnHistory();
        ASSERT_TRUE(history);
        EXPECT_EQ((*history)["list"].size(), 1u);
    } else if (name == "answerDelete") {
        // An answer left on storage by a failed delete is never taken again, not even by the next
        // order after a restart, which the shop has not answered.
        orderWithAnswer(app::eventType::orderAccepted);
        proxy.inject(fault, step.match, DelayMs);
        poll();
        EXPECT_GT(proxy.faulted(), 0);
        expectNotStuck();
        EXPECT_EQ(status(), app::eventType::noOrder);
        restart(Endpoints{service->endpoint(), storage->endpoint()});
        loadData();
        basket().updateBasket(entry("7", 12), app::orderState::building, false);
        ASSERT_TRUE(sendOrder());
        exchange().stopPolling();
        proxy.clear();
        const int listed = log->count(ev::hideWaitingDialog);
        exchange().getDataFromServer();
        runUntil([&] { return log->count(ev::hideWaitingDialog) > listed; });
        expectNotStuck();
        EXPECT_EQ(status(), app::eventType::newOrder) << "a stale answer was taken for the new order";
        EXPECT_EQ(app::BasketHandler::productCount(basket().basket()), 1u);
        const auto history = orders().history().returnHistory();
        ASSERT_TRUE(history);
        EXPECT_EQ((*history)["list"].size(), 1u);
    } else if (name == "periodAcceptance" || name == "cancellation") {
        orderWithAnswer(app::eventType::otherPeriodProposed, {{"hour_period", "20:30"}});
        poll();
        ASSERT_EQ(status(), app::eventType::otherPeriodProposed);
        proxy.inject(fault, step.match, DelayMs);
        const int hidden = log->count(ev::hideWaitingDialog);
        if (name == "periodAcceptance")
            exchange().sendDataWithConfirmPeriod(app::eventType::otherPeriodAccepted);
        else
            exchange().sendDataWithCancelOrder(app::eventType::orderCancelled);
        runUntil([&] { return log->count(ev::hideWaitingDialog) > hidden; });
        exchange().stopPolling();
        EXPECT_GT(proxy.faulted(), 0);
        expectNotStuck();
        const int now = status();
        const int sent =
            name == "periodAcceptance" ? app::eventType::otherPeriodAccepted : app::eventType::noOrder;
        if (fault == Fault::ReplyLost) {
            EXPECT_EQ(now, sent) << "storage took the message: it is sent";
        }
        if (now == app::eventType::otherPeriodProposed)
            expectBasketKept();
        else
            EXPECT_EQ(now, sent);
        const std::string code = name == "periodAcceptance" ? "_112_" : "_114_";
        EXPECT_LE(keysUnder(std::string(EventFolder) + "/dupont75" + code).size(), 1u);
    } else if (name == "accountSave") {
        proxy.inject(fault, step.match, DelayMs);
        const bool saved = accountSaved();
        EXPECT_GT(proxy.faulted(), 0);
        expectNotStuck();
        expectBasketKept();
        if (!saved) {
            EXPECT_FALSE(std::filesystem::exists(orders().myAccountData().accountFile("dupont75")));
            proxy.clear();
            EXPECT_TRUE(accountSaved());
        }
    } else {
        FAIL() << "no such step: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FaultSuite,
                         ::testing::Combine(::testing::ValuesIn(Steps), ::testing::ValuesIn(Faults)),
                         [](const auto& row) {
                             const Fault fault = std::get<1>(row.param);
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    (fault == Fault::ServerError ? std::string("serverError")
                                                                 : std::string(FaultProxy::name(fault)));
                         });

} // namespace

void PrintTo(FaultProxy::Fault fault, std::ostream* out)
{
    *out << FaultProxy::name(fault);
}

} // namespace velmora::test
