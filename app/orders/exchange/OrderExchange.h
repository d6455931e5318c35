// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudCache.h"
#include "app/content/cloud/CloudS3.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/DataContext.h"
#include "app/core/DeviceInfo.h"
#include "app/core/Properties.h"
#include "app/orders/basket/BasketHandler.h"
#include "app/orders/exchange/HandledAnswers.h"
#include "app/orders/exchange/MessageLookup.h"
#include "app/orders/exchange/RequestTimer.h"
#include "app/orders/exchange/ShopAnswer.h"
#include "app/orders/exchange/ShopOrderData.h"
#include "app/orders/history/OrderHistory.h"
#include "engine/runtime/EventBus.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velmora::app {

/// What the order exchange works with.
struct OrderExchangeParts {
    engine::Runtime& runtime;
    DataContext& data;
    Properties& properties;
    const DeviceInfo& device;
    BasketHandler& basket;
    OrderHistory& history;
    ShopOrderData& shopData;
    CloudS3& s3;
    CloudCache& cache;
    ErrorPresenter& errors;
    /// Told, with the answer's code, once the customer has dismissed the notice of an answer and its
    /// work is done (for 102 and 113 the history saved): the shell shows what follows. The exchange
    /// itself never picks a screen.
    std::function<void(int code)> answerHandled;
    /// The shop's folder for order messages (`global_event_folder` of its info file).
    std::function<std::string()> globalEventFolder;
};

/// The order exchange with the shop: the messages the app writes into the shop's event folder (new
/// order 101, acceptance of a proposed period 112, cancellation 114), the polling of the shop's
/// answer folder <shop>/EVENT_CONSUMERS/ every 2000 ms while the order status is 101 or 112, and what
/// an answer does. The order status lives in the settings store ("ORDER_STATUS").
///
/// A poll reads every page of the listing, and only the answers whose name begins with the account
/// id. An answer is applied only when it is about the open order (its order id, when it gives one, is
/// the order's), carries fields of the expected types and a code that fits the status (102 or 111
/// while 101, 113 while 112); any other is set aside: left in storage, not applied, logged. The
/// acceptance goes through the caching layer: offline it counts as sent and stays pending there (with
/// its mirror copy) until the network is back.
///
/// Each message reaches the shop at most once. Before its upload it is recorded as in flight (name and
/// order id) in the basket file; a retry, or the next start, first asks storage whether it arrived
/// (lookUpMessage) and sends again only under the same name. After a failed upload the customer is
/// told nothing until storage has been asked: arrived, it counts as sent; absent, the network error;
/// unclear, "dialogOrderUnconfirmed", and storage is asked again every PollIntervalMs.
class OrderExchange {
public:
    using json = nlohmann::ordered_json;
    static constexpr double PollIntervalMs = 2000;

    explicit OrderExchange(OrderExchangeParts parts);
    ~OrderExchange();
    OrderExchange(const OrderExchange&) = delete;
    OrderExchange& operator=(const OrderExchange&) = delete;

    /// Sends the basket's order record as the new-order message; after it is stored, calls the
    /// continuation, sets the status to the code and polls.
    void sendDataWithOrder(int code, std::function<void()> continuation = {});
    /// Sends the acceptance of the proposed period; with 112 the status follows and polling starts.
    void sendDataWithConfirmPeriod(int code);
    /// Sends the cancellation; once stored, the basket is emptied and the status is 0 again.
    void sendDataWithCancelOrder(int code);
    /// One poll: lists the answer folder and handles this account's answers.
    void getDataFromServer();

    /// One poll at once, then every PollIntervalMs (a running timer is replaced).
    void startPolling(int code);
    /// Stops the polling, or the asking after a message in flight.
    void stopPolling();
    bool isPolling() const { return m_timer && m_timer->isRunning() && !m_checking; }
    /// Whether storage is being asked, every PollIntervalMs, whether a message in flight arrived.
    bool isCheckingMessage() const { return m_timer && m_timer->isRunning() && m_checking; }

    /// The id of the single-use card token made for the order about to be sent; it travels in that
    /// order only and is forgotten once the order is stored.
    void setPayTokenId(std::string tokenId) { m_payTokenId = std::move(tokenId); }
    const std::string& payTokenId() const { return m_payTokenId; }

    /// The status read at the last data load (`orderStatus`).
    int orderStatus() const { return m_orderStatus; }
    /// The status in the settings store now.
    int storedStatus() const;

    /// Removes a local file of a documents-directory folder; a missing file is ignored.
    void deleteFile(const std::string& name, const std::string& folder);
    /// Deletes <folder>/<name> on cloud storage; the result is ignored.
    void deleteFileOnServer(const std::string& name, const std::string& folder);

    /// What dismissing the notice of an answer does: with 102 or 113 the order goes into the history,
    /// the basket is emptied (status 0) and the home page comes; with any other code the order screen
    /// is built again. A basket put aside for the history is given back first. The sent-order view's
    /// OK does the same for an answer whose notice the app stopped before it was dismissed.
    void answerDismissed(int code);

    /// "v1.0/pizza-shops/<shop>/EVENT_CONSUMERS/"
    std::string answerPrefix() const;
    /// "v1.0/pizza-shops/<global event folder>"
    std::string messageFolder() const;

private:
    OrderExchangeParts m_parts;
    std::unique_ptr<RequestTimer> m_timer;
    bool m_checking = false;     ///< m_timer asks after the message in flight
    bool m_lookingUp = false;    ///< a look-up is under way
    bool m_tellCustomer = false; ///< its outcome is told: the customer waits for it
    std::function<void()> m_continuation;
    /// The customer's send of a message in flight, made once storage says the earlier try is absent.
    std::function<void()> m_sendAgain;
    HandledAnswers m_handled;
    /// Answers left in storage that cannot be applied: not fetched again by this run of the app.
    std::set<std::string> m_setAside;
    std::string m_payTokenId;
    int m_orderStatus = 0;
    engine::Subscription m_onLoadData;
    engine::Subscription m_onSuspend;
    engine::Lifetime m_lifetime;

    void onLoadData();
    /// Picks up a message in flight at a data load: forgotten when the stored status shows it
    /// arrived, else asked after.
    void resumeMessageInFlight();
    /// An acceptance whose notice the app ended before: the order goes into the history.
    void finishAnsweredOrder();
    /// What the answer of that code is, and for which period, as the notice says it under
    /// "dialogUpdateOrder"; "" for a code that is no answer.
    std::string answerDetail(int code) const;
    void setStatus(int code);
    /// Records the message as in flight, then uploads it (directly, or with 112 through the cache).
    void uploadMessage(const json& message, const MessageInFlight& flight);
    void messageUploaded(const MessageInFlight& flight, const CloudResult& result);
    /// Asks storage after the message in flight; `tellCustomer` when the customer waits for the
    /// outcome of a send.
    void lookUpMessageInFlight(bool tellCustomer);
    void startCheckingMessage();
    /// The message reached the shop: what its successful upload does.
    void messageArrived(const MessageInFlight& flight);
    void messageAbsent(bool tellCustomer);
    MessageWhereabouts whereabouts(const MessageInFlight& flight) const;
    /// Why an answer cannot be applied to the open order now, or nullptr.
    const char* misfitOf(const ShopAnswer& answer) const;
    void setAside(const std::string& name, const std::string& why);
    void showNetworkError();
    void hideWaiting();
    struct PushFields {
        std::optional<std::string> token;
        std::optional<std::string> os;
    };
    /// Where the shop's answers are pushed: no token without a push id, neither when the push id
    /// is "#empty#".
    PushFields pushFields(const std::string& pushOs) const;
    std::string acceptancePushOs() const;
    void readAnswer(const std::string& folder, const std::string& name);
    void applyAnswer(const std::string& folder, const std::string& name, const ShopAnswer& answer);
    /// Deletes a handled answer on cloud storage; once it is gone it is no longer remembered.
    void deleteHandledAnswer(const std::string& name, const std::string& folder);
};

} // namespace velmora::app
