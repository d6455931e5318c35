// SPDX-License-Identifier: MIT
#include "tests/app/orders/OrdersPeers.h"

#include "app/core/ErrorCodeMessage.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"

#include <QCoreApplication>

namespace velmora::test {

// Builds one device's order contexts on top of the app and content of the sync fixture, and gives
// tests short ways to feed and inspect them. A test calls start(), which writes the device's files
// before anything reads them, then loadData() if it needs the shop's data; restart() builds again
// over whatever the files hold by then. The orders context is made from the app, the content and
// the error sink, so it is dropped before they are torn down or rebuilt.
void OrdersPeers::TearDown()
{
    m_orders.reset();
    SyncPeers::TearDown();
}

void OrdersPeers::start(const Device& device, std::optional<Endpoints> endpoints)
{
    // Kept because a later restart() takes the device id from here without being given the device
    // again.
    m_device = device;
    json settings = {{app::settingsKeys::isPizzaDataSet, true},
                     {app::settingsKeys::pushTokenId, "#empty#"},
                     {app::settingsKeys::accountId, device.accountId},
                     {app::settingsKeys::currentPizzaKeyCode, Shop},
                     {app::settingsKeys::dataVersion, 1},
                     {app::settingsKeys::imagesVersion, 1},
                     {app::settingsKeys::orderStatus, device.orderStatus}};
    // Without a player id the key is left out of the file, not written as an empty text.
    if (device.playerId)
        settings[app::settingsKeys::playerId] = *device.playerId;
    writeDeviceFile("UserDefaultData.json", settings.dump(4));
    writeDeviceFile("velmora/v1.0/pizza-shops/42/data/pizza-info.json",
                    R"({"id": "42", "label": "Shop 42", "global_event_folder": "orders-42"})");
    writeDeviceFile("velmora/v1.0/pizza-shops/42/data/delivery-area.json",
                    R"({"list": [{"cp": "75011", "extraPrice": 2.5}], "minimumOrderPrice": 15})");
    buildOrders(endpoints);
}

void OrdersPeers::restart(std::optional<Endpoints> endpoints)
{
    // Writes no files, so settings and state saved by the previous run are what the new contexts
    // read.
    buildOrders(endpoints);
}

void OrdersPeers::buildOrders(std::optional<Endpoints> endpoints)
{
    m_orders.reset();
    // Only this list starts afresh; the recorded alerts, the activity flag and the moment carry
    // over a restart.
    handledAnswers.clear();
    build(endpoints);
    app->device().uniqueId = m_device.deviceId;
    // The language and the settings as a start brings them, without the shop's verification: the
    // tests run the data load themselves.
    app->dataContext().setVerifyStoredShop({});
    app->dataContext().init();
    m_orders = std::make_unique<app::OrdersContext>(
        *app, *content,
        app::OrdersContextParts{.errors = *errors,
                                .alerts = nativeAlerts,
                                .answerHandled = [this](int code) { handledAnswers.push_back(code); },
                                .activityIndicator = [this](bool shown) { activityShown = shown; },
                                .clock =
                                    [this] {
                                        // Read at the time of the call, so a test can change the
                                        // moment after start() and the contexts see the new value.
                                        return moment;
                                    }});
}

void OrdersPeers::loadData()
{
    runtime.events().dispatch(app::events::onLoadData);
}

int OrdersPeers::status() const
{
    // The fallback of -1 keeps a missing setting apart from 0, the status a default device starts
    // with.
    return static_cast<int>(app->dataContext().settings().number(app::settingsKeys::orderStatus, -1));
}

OrdersPeers::json OrdersPeers::entry(const std::string& productId, double total)
{
    return {{"type", "order"},         {"profile", "simple-product"},
            {"product_id", productId}, {"title", "Margherita"},
            {"price", total},          {"qty", 1},
            {"total", total}};
}

void OrdersPeers::putAnswer(const std::string& name, const json& answer)
{
    putAnswerBytes(name, answer.dump());
}

void OrdersPeers::putAnswerBytes(const std::string& name, const std::string& bytes)
{
    putObject("velmora", std::string(AnswerFolder) + "/" + name, bytes);
}

bool OrdersPeers::exists(const std::string& key)
{
    // A failed read also gives false, so a false result alone does not prove that the key is
    // absent.
    const auto got = s_store->get(key);
    return got.ok && got.found;
}

std::vector<std::string> OrdersPeers::keysUnder(const std::string& prefix)
{
    return s_store->list(prefix).keys;
}

void OrdersPeers::removeKeysUnder(const std::string& prefix)
{
    for (const std::string& key : keysUnder(prefix))
        s_store->remove(key);
}

std::optional<OrdersPeers::json> OrdersPeers::object(const std::string& key)
{
    const auto got = s_store->get(key);
    if (!got.ok || !got.found)
        return std::nullopt;
    // Parses with exceptions off, so malformed bytes give nullopt, just as a missing key or a
    // failed read does.
    json decoded = json::parse(got.body, nullptr, false);
    if (decoded.is_discarded())
        return std::nullopt;
    return decoded;
}

std::string OrdersPeers::updateDialogText() const
{
    return app->dataContext().getText("dialogUpdateOrder");
}

std::string OrdersPeers::networkErrorText() const
{
    return text(app::ErrorCodeMessage::networkError);
}

void OrdersPeers::pollOnce()
{
    // Makes one poll due but does not wait for its effect; callers still have to wait for the
    // answer to be handled.
    runtime.advance(app::OrderExchange::PollIntervalMs);
}

} // namespace velmora::test
