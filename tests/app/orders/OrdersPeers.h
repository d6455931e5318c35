// SPDX-License-Identifier: MIT
#pragma once

#include "app/orders/OrdersContext.h"
#include "tests/app/content/sync/SyncPeers.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

/// The native alerts as the tests see them: title, message and buttons of each, in order.
class RecordingAlerts : public app::AlertPresenter {
public:
    struct Shown {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, Closed) override
    {
        shown.push_back({title, message, buttons});
    }
    std::vector<Shown> shown;
};

/// One customer's device as the order tests set it up.
struct OrdersDevice {
    std::string accountId = "dupont75";
    int orderStatus = 0;
    std::string deviceId = "test-device";
    std::optional<std::string> playerId = std::string("player-1");
};

/// The order modules of one device over the real storage peer and web service (SyncPeers), for shop
/// "42" whose event folder is "orders-42", with stand-ins for the screens the exchange leads to.
class OrdersPeers : public SyncPeers {
protected:
    using json = nlohmann::ordered_json;
    using Device = OrdersDevice;
    static constexpr const char* Shop = "42";
    static constexpr const char* EventFolder = "v1.0/pizza-shops/orders-42";
    static constexpr const char* AnswerFolder = "v1.0/pizza-shops/42/EVENT_CONSUMERS";

    void TearDown() override;

    /// Writes the device's settings and shop files, then builds the app, its content and its orders
    /// contexts; by default against the running peers. The data load is not run: see loadData().
    void start(const Device& device = Device(), std::optional<Endpoints> endpoints = std::nullopt);
    /// Builds the contexts again over the same documents folder: a restart.
    void restart(std::optional<Endpoints> endpoints = std::nullopt);
    /// The shop's data was loaded ("eventTypeOnLoadData").
    void loadData();

    app::OrdersContext& orders() { return *m_orders; }
    app::BasketHandler& basket() { return m_orders->basketHandler(); }
    app::OrderExchange& exchange() { return m_orders->exchange(); }
    int status() const;

    static json entry(const std::string& productId, double total);
    static void putAnswer(const std::string& name, const json& answer);
    static void putAnswerBytes(const std::string& name, const std::string& bytes);
    static bool exists(const std::string& key);
    /// The keys of storage under a prefix, listed by the shop's side.
    static std::vector<std::string> keysUnder(const std::string& prefix);
    static void removeKeysUnder(const std::string& prefix);
    static std::optional<json> object(const std::string& key);
    /// The text of "dialogUpdateOrder" in the app's language.
    std::string updateDialogText() const;
    std::string networkErrorText() const;
    /// Polls once more: moves the clock by one poll interval and lets the answers come.
    void pollOnce();

    app::OrderMoment moment{2024, 3, 7, 9, 5};
    RecordingAlerts nativeAlerts;
    bool activityShown = false;
    /// The codes of the answers handled so far, as the shell is told them.
    std::vector<int> handledAnswers;

private:
    Device m_device;
    std::unique_ptr<app::OrdersContext> m_orders;
    void buildOrders(std::optional<Endpoints> endpoints);
};

} // namespace velmora::test
