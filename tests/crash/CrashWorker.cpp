// SPDX-License-Identifier: MIT
// velmora-crash-worker: the app's content and order modules over a documents folder, repeating one
// kind of work (synchronizing, saving the basket, the history or the account, sending orders,
// handling the shop's answers) until it is killed. The crash suite kills it at random moments and
// then checks what it left on disk and in storage; the screens are not needed for that, so none is
// built. The step "resume" is the next start after an order's kill: it loads the shop's data, lets an
// order in flight be found, sends the basket once when no order is open, and prints the status.
#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/Events.h"
#include "app/core/LocalPushPlugin.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/OrdersContext.h"
#include "engine/net/NetworkReports.h"
#include "engine/runtime/Runtime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>

namespace {

using namespace velmora;
using json = nlohmann::ordered_json;

/// Remembers the error dialog's action, for the loop to press OK.
class Errors : public app::ErrorPresenter {
public:
    explicit Errors(engine::EventBus& events)
        : m_events(events)
    {
    }
    void showError(const std::string&, Dismissed dismissed) override
    {
        m_events.dispatch(app::events::hideAllDialogs);
        m_dismissed = std::move(dismissed);
        m_visible = true;
        ++shown;
    }
    bool isVisible() const { return m_visible; }
    // The flag is cleared and the action moved out before it runs, because the action may itself
    // show another error. Clearing afterwards would wipe that new error's flag and action.
    void dismiss()
    {
        m_visible = false;
        Dismissed action = std::move(m_dismissed);
        // Emptied by hand, since a moved-from value need not be empty; a second call with no new
        // error then runs nothing.
        m_dismissed = {};
        if (action)
            action();
    }
    int shown = 0;

private:
    engine::EventBus& m_events;
    Dismissed m_dismissed;
    bool m_visible = false;
};

// Drops each alert without calling its Closed argument, so whatever a caller left to that callback
// does not happen here.
class NoAlerts : public app::AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

class Worker {
public:
    Worker(app::Configuration configuration, std::filesystem::path documents, std::filesystem::path resources)
    {
        runtime.setPump([] { QCoreApplication::processEvents(); });
        app::AppContextSetup setup;
        setup.configuration = std::move(configuration);
        setup.documentsDir = std::move(documents);
        setup.resourcesDir = std::move(resources);
        setup.device.platformName = "linux";
        setup.device.uiLanguage = "en";
        setup.device.localeLanguage = "en_GB";
        setup.device.uniqueId = "crash-device";
        setup.pushPlugin = std::make_unique<app::LocalPushPlugin>("player-crash");
        context = std::make_unique<app::AppContext>(std::move(setup), runtime, alerts);
        context->startUp();
        content = std::make_unique<app::ContentContext>(*context, reports, errors);
        context->finishStartUp();
        context->dataContext().setVerifyStoredShop({});
        context->dataContext().init();
        orders = std::make_unique<app::OrdersContext>(
            *context, *content,
            app::OrdersContextParts{
                .errors = errors, .alerts = alerts, .answerHandled = {}, .activityIndicator = {}});
        homePages = engine::Subscription(runtime.events(), app::events::goToHomePage,
                                         [this](const engine::Event&) { ++reachedHome; });
    }

    /// Lets the network answer and the engine clock run until the condition holds; false after a
    /// minute of engine time, which only a peer that has stopped answering reaches.
    bool waitFor(const std::function<bool()>& done)
    {
        QTimer wake;
        // WaitForMoreEvents below blocks until some event arrives. This timer supplies one every 5
        // ms, so the engine clock keeps advancing and the loop can end even when the network is
        // silent.
        wake.start(5);
        // 6000 passes of 10 ms make 60,000 ms of engine time. With a silent network a pass lasts
        // about 5 ms, so the wait gives up after roughly 30 seconds of real time. A condition that
        // already holds needs no pass.
        for (int step = 0; step < 6000 && !done(); ++step) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            runtime.advance(10);
        }
        // Asked again because the last pass may have fulfilled it. The condition therefore runs
        // once more after success and must not change anything.
        return done();
    }

    void dismissErrors()
    {
        // An action may show the next error, which this loop dismisses in turn; the limit of ten
        // stops a chain that keeps renewing itself.
        for (int i = 0; i < 10 && errors.isVisible(); ++i)
            errors.dismiss();
    }

    // One round of each kind of work.

    void synchronize()
    {
        // From nothing each time, so that every round brings and unpacks both archives again.
        app::DataContext& data = context->dataContext();
        data.setUserDefault(app::settingsKeys::dataVersion, 0);
        data.setUserDefault(app::settingsKeys::imagesVersion, 0);
        const int before = reachedHome;
        content->sync().verifyKeyCode("demo");
        // The result is ignored: after an error or a timeout the next round simply starts from
        // version 0 again.
        waitFor([&] { return reachedHome > before || errors.isVisible(); });
        dismissErrors();
    }

    void saveBasket(int round)
    {
        app::BasketHandler& basket = orders->basketHandler();
        // Seven product ids take turns: rounds 0 to 6 use "0" to "6" and round 7 uses "0" again,
        // so products the basket has already been given come back.
        basket.updateBasket(entry(round % 7), app::orderState::building, false);
        if (app::BasketHandler::productCount(basket.basket()) > 5)
            basket.removeBasket(1);
    }

    void saveHistory(int round)
    {
        orders->basketHandler().updateBasket(entry(round % 3), app::orderState::building, false);
        // Nothing waits for the upload's result: the passes below handle events that are already
        // pending, so an upload may still be under way when the next round saves again.
        orders->history().saveHistory();
        // The upload of the history goes through the caching layer: let it run.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void saveAccount(int round)
    {
        const json record = {{"name", "Dupont" + std::to_string(round)},
                             {"firstName", "Jeanne"},
                             {"adress", "3 rue Haute"},
                             {"town", "Paris"},
                             {"postalCode", "75011"},
                             {"phone", "0600000000"},
                             {"mail", "jeanne@example.org"}};
        bool done = false;
        orders->myAccountData().saveMyAccountASync(record, [&done](const json&) { done = true; });
        // Either outcome ends the wait; without the error check, a failed save that only shows a
        // dialog would hold the round until the time limit.
        waitFor([&] { return errors.isVisible() || done; });
        dismissErrors();
    }

    /// An order sent, the shop's acceptance put where the app looks for it, one poll taking it.
    void handleAnswer(int round)
    {
        app::BasketHandler& basket = orders->basketHandler();
        basket.updateBasket(entry(round % 5), app::orderState::building, false);
        bool sent = false;
        orders->exchange().sendDataWithOrder(app::eventType::newOrder, [&sent] { sent = true; });
        // Goes on only once the order is reported sent. An error alone or a timeout ends the round
        // here, as there is no sent order to accept.
        if (!waitFor([&] { return sent || errors.isVisible(); }) || !sent) {
            dismissErrors();
            return;
        }
        // With polling stopped, the getDataFromServer() call below is what fetches the answer. A
        // poll taking it earlier would raise the error count before it is read, and the last wait
        // would then run to its limit.
        orders->exchange().stopPolling();
        const std::string name = basket.getFileName(app::eventType::orderAccepted);
        bool put = false;
        content->cloud().cloudS3().putDataASync(
            json{{"event_type", app::eventType::orderAccepted}, {"data", {{"hour_period", "20:30"}}}},
            "v1.0/pizza-shops/" + basket.shopId() + "/EVENT_CONSUMERS", name, "json",
            [&put](const std::string&, const std::string&, const app::CloudResult&) { put = true; });
        waitFor([&] { return put; });
        // The acceptance reaches the user through the error presenter, so one more showError()
        // marks it as handled: with 4 shown before, the wait ends at 5.
        const int shown = errors.shown;
        orders->exchange().getDataFromServer();
        waitFor([&] { return errors.shown > shown; });
        dismissErrors();
        // The answer's history save and the screens it leads to come on the next frames.
        runtime.advance(100);
    }

    /// A new order of its own minute, sent; the one before it leaves storage first, as the shop would
    /// take it, so that storage holds at most the order of the round under way.
    void sendOrder(int round)
    {
        app::BasketHandler& basket = orders->basketHandler();
        basket.setClock([round] { return app::OrderMoment{2024, 3, 7, 8 + round / 60 % 12, round % 60}; });
        basket.cleanBasket();
        if (!lastSent.empty()) {
            bool deleted = false;
            content->cloud().cloudS3().deleteFileASync(
                orders->exchange().messageFolder(), lastSent,
                [&deleted](const std::string&, const std::string&, const app::CloudResult&) {
                    deleted = true;
                });
            waitFor([&] { return deleted; });
        }
        basket.updateBasket(entry(round % 5), app::orderState::building, false);
        bool sent = false;
        const std::string name = basket.getFileName(app::eventType::newOrder);
        orders->exchange().sendDataWithOrder(app::eventType::newOrder, [&sent] { sent = true; });
        waitFor([&] { return sent || errors.isVisible(); });
        dismissErrors();
        orders->exchange().stopPolling();
        if (sent)
            lastSent = name;
    }

    /// The next start after a kill: the data load picks up an order in flight; a basket that is not
    /// on its way is sent as the customer would send it again.
    void resume()
    {
        synchronize();
        app::OrderExchange& exchange = orders->exchange();
        waitFor([&] { return !orders->basketHandler().messageInFlight(); });
        app::BasketHandler& basket = orders->basketHandler();
        if (exchange.storedStatus() == app::eventType::noOrder &&
            app::BasketHandler::productCount(basket.basket())) {
            bool sent = false;
            exchange.sendDataWithOrder(app::eventType::newOrder, [&sent] { sent = true; });
            waitFor([&] { return sent || errors.isVisible(); });
            dismissErrors();
        }
        std::cout << "STATUS " << exchange.storedStatus() << " POLLING " << exchange.isPolling() << std::endl;
    }

    static json entry(int product)
    {
        return {{"type", "order"},
                {"profile", "simple-product"},
                {"product_id", std::to_string(product)},
                {"title", "Margherita"},
                {"price", 9.5},
                {"qty", 1},
                {"total", 9.5}};
    }

    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    NoAlerts alerts;
    Errors errors{runtime.events()};
    std::unique_ptr<app::AppContext> context;
    std::unique_ptr<app::ContentContext> content;
    std::unique_ptr<app::OrdersContext> orders;
    engine::Subscription homePages;
    int reachedHome = 0;
    std::string lastSent;
};

int usage()
{
    std::cerr << "usage: velmora-crash-worker --config FILE --documents DIR --resources DIR --step "
                 "sync|basket|history|account|order|answer|resume [--rounds N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qtApp(argc, argv);
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    for (const char* required : {"--config", "--documents", "--resources", "--step"})
        if (!options.count(required))
            return usage();
    auto configuration = app::loadConfiguration(options["--config"]);
    if (!configuration.ok()) {
        std::cerr << "velmora-crash-worker: " << configuration.error << '\n';
        return 1;
    }
    const std::string step = options["--step"];
    const long rounds = options.count("--rounds") ? std::stol(options["--rounds"]) : -1;

    std::error_code ignored;
    std::filesystem::create_directories(options["--documents"], ignored);
    Worker worker(std::move(*configuration.configuration), options["--documents"], options["--resources"]);
    const std::map<std::string, std::function<void(int)>> work = {{"sync",
                                                                   [&](int) {
                                                                       worker.synchronize();
                                                                   }},
                                                                  {"basket",
                                                                   [&](int round) {
                                                                       worker.saveBasket(round);
                                                                   }},
                                                                  {"history",
                                                                   [&](int round) {
                                                                       worker.saveHistory(round);
                                                                   }},
                                                                  {"account",
                                                                   [&](int round) {
                                                                       worker.saveAccount(round);
                                                                   }},
                                                                  {"order",
                                                                   [&](int round) {
                                                                       worker.sendOrder(round);
                                                                   }},
                                                                  {"resume",
                                                                   [&](int) {
                                                                       worker.resume();
                                                                   }},
                                                                  {"answer", [&](int round) {
                                                                       worker.handleAnswer(round);
                                                                   }}};
    const auto found = work.find(step);
    if (found == work.end())
        return usage();
    // The suite waits for this line before it picks its moment.
    std::cout << "WORKING" << std::endl;
    for (long round = 0; rounds < 0 || round < rounds; ++round)
        found->second(static_cast<int>(round));
    return 0;
}
