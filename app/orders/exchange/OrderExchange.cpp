// SPDX-License-Identifier: MIT
#include "app/orders/exchange/OrderExchange.h"

#include "app/core/Enumerations.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/EventPayloads.h"
#include "app/core/Properties.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/exchange/AnswerName.h"
#include "app/orders/exchange/HourPeriods.h"
#include "app/orders/exchange/ShopAnswer.h"
#include "app/orders/order/OrderJson.h"

#include <QDebug>
#include <QString>

#include <utility>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

// Carries one order's conversation with the shop: it uploads the app's messages, polls for answers
// and applies them. A send records the message in flight, uploads it and ends in messageArrived()
// or, after a failure, in lookUpMessageInFlight(), whose outcome settles it. Answers go from
// getDataFromServer() through readAnswer() and misfitOf() to applyAnswer(), and dismissing the
// notice runs answerDismissed(). One timer, m_timer, serves both polling and checking, told apart
// by m_checking. The stored status and the basket's message in flight let onLoadData() pick up the
// work after a restart.
std::string textOf(const json& record, const char* member)
{
    // A record that is no object yields end() here, so a wrong record and a missing, null or
    // numeric member all give an empty string.
    const auto found = record.is_object() ? record.find(member) : record.end();
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal and does not throw, since position 0 is
    // valid even in an empty text.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The key of what an answer is, said under the notice that the shop has answered.
const char* answerKey(int code)
{
    switch (code) {
    case eventType::orderAccepted:
        return "answerAccepted";
    case eventType::otherPeriodProposed:
        return "answerProposed";
    case eventType::otherPeriodConfirmed:
        return "answerConfirmed";
    default:
        return nullptr;
    }
}

} // namespace

// m_parts is declared before m_handled and so is built first, which the lambda needs to take the
// basket's address. The folder is handed over as a function, so each call gives the basket's
// folder of that moment.
OrderExchange::OrderExchange(OrderExchangeParts parts)
    : m_parts(std::move(parts))
    , m_handled([basket = &m_parts.basket] { return basket->orderFolder(); })
{
    engine::EventBus& events = m_parts.runtime.events();
    m_orderStatus = storedStatus();
    m_onLoadData =
        engine::Subscription(events, events::onLoadData, [this](const engine::Event&) { onLoadData(); });
    m_onSuspend = engine::Subscription(events, events::onApplicacionSuspend,
                                       [this](const engine::Event&) { stopPolling(); });
}

OrderExchange::~OrderExchange() = default;

int OrderExchange::storedStatus() const
{
    return static_cast<int>(m_parts.data.settings().number(settingsKeys::orderStatus, eventType::noOrder));
}

void OrderExchange::setStatus(int code)
{
    // Only the settings store changes here. m_orderStatus keeps the value of the last data load,
    // so the check of an answer reads storedStatus() instead.
    m_parts.data.setUserDefault(settingsKeys::orderStatus, code);
}

std::string OrderExchange::answerPrefix() const
{
    // The trailing slash matters: getDataFromServer() cuts one character off to get the folder and
    // takes what follows the prefix as the answer's name.
    return "v1.0/pizza-shops/" + m_parts.basket.shopId() + "/EVENT_CONSUMERS/";
}

std::string OrderExchange::messageFolder() const
{
    return "v1.0/pizza-shops/" + (m_parts.globalEventFolder ? m_parts.globalEventFolder() : std::string());
}

void OrderExchange::showNetworkError()
{
    m_parts.errors.showError(m_parts.data.getText(ErrorCodeMessage::keyFor(ErrorCodeMessage::networkError)));
}

void OrderExchange::hideWaiting()
{
    m_parts.runtime.events().dispatch(events::hideWaitingDialog);
}

// Gives one of three results. With pushOs "ios", no stored id gives no token but "ios", the empty
// marker gives neither field, and an id "abc" gives "abc" and "ios".
OrderExchange::PushFields OrderExchange::pushFields(const std::string& pushOs) const
{
    const auto playerId = m_parts.data.getUserDefault(settingsKeys::playerId);
    // Without any push id the shop still learns the platform.
    if (!playerId)
        return {std::nullopt, pushOs};
    if (*playerId == settingsKeys::emptyValue)
        return {};
    return {*playerId, pushOs};
}

std::string OrderExchange::acceptancePushOs() const
{
    // The model is tested as well as the platform: a device that counts as Android but whose model
    // begins with "iPhone" or "iPad" still gives "ios".
    const DeviceInfo& device = m_parts.device;
    const bool apple = startsWith(device.model, "iPhone") || startsWith(device.model, "iPad");
    return !device.isAndroid() || apple ? "ios" : "android";
}

void OrderExchange::sendDataWithOrder(int code, std::function<void()> continuation)
{
    events::dispatch(m_parts.runtime.events(), events::ShowWaitingDialog{});
    BasketHandler& basket = m_parts.basket;
    // Kept in a member because it may be due only after a look-up or a second upload;
    // messageArrived() runs it.
    m_continuation = std::move(continuation);
    // An earlier try of this order may have reached the shop: ask before sending anything, and send
    // anew only when it did not.
    if (const auto& flight = basket.messageInFlight(); flight && flight->code == code) {
        // By the time this runs, messageAbsent() has cleared the flight, so the call passes this
        // branch and uploads instead of asking again. The continuation is moved out and handed
        // back in, since the call overwrites m_continuation.
        m_sendAgain = [this, code] {
            sendDataWithOrder(code, std::exchange(m_continuation, {}));
        };
        lookUpMessageInFlight(true);
        return;
    }
    const nlohmann::ordered_json& stripe = m_parts.data.stateFiles().stripeIdArr();
    const PushFields push = pushFields(m_parts.device.pushOs());
    const Order& order = basket.prepareNewOrder({.code = code,
                                                 .payTokenId = m_payTokenId,
                                                 .shopAccntId = textOf(stripe, "stripe_id"),
                                                 .shopSubFlag = textOf(stripe, "subscription"),
                                                 .deliveryType = m_parts.properties.orderType,
                                                 .pushToken = push.token,
                                                 .pushOs = push.os});
    uploadMessage(orderJson::toJson(order), {code, basket.getFileName(code), order.orderId});
}

void OrderExchange::sendDataWithConfirmPeriod(int code)
{
    events::dispatch(m_parts.runtime.events(), events::ShowWaitingDialog{});
    BasketHandler& basket = m_parts.basket;
    if (const auto& flight = basket.messageInFlight(); flight && flight->code == code) {
        m_sendAgain = [this, code] {
            sendDataWithConfirmPeriod(code);
        };
        lookUpMessageInFlight(true);
        return;
    }
    const PushFields push = pushFields(acceptancePushOs());
    const OrderFollowUp message{.code = code,
                                .senderId = basket.accountId(),
                                .adresseeId = basket.shopId(),
                                .pushToken = push.token,
                                .pushOs = push.os,
                                .orderId = basket.order().orderId};
    basket.setEventType(code);
    uploadMessage(orderJson::toJson(message), {code, basket.getFileName(code), message.orderId});
}

void OrderExchange::sendDataWithCancelOrder(int code)
{
    events::dispatch(m_parts.runtime.events(), events::ShowWaitingDialog{});
    BasketHandler& basket = m_parts.basket;
    // Only a flight of the same code is asked after: with 112 in flight, a 114 is uploaded at once
    // and takes its place in the basket.
    if (const auto& flight = basket.messageInFlight(); flight && flight->code == code) {
        m_sendAgain = [this, code] {
            sendDataWithCancelOrder(code);
        };
        lookUpMessageInFlight(true);
        return;
    }
    const OrderFollowUp message{.code = code,
                                .senderId = basket.accountId(),
                                .adresseeId = basket.shopId(),
                                .orderId = basket.order().orderId};
    basket.setEventType(code);
    uploadMessage(orderJson::toJson(message), {code, basket.getFileName(code), message.orderId});
}

void OrderExchange::uploadMessage(const json& message, const MessageInFlight& flight)
{
    // In the same replacement of the basket file as the order record it is about; the order is sent
    // even when the file cannot be written, as before: memory still holds the flight for a retry.
    m_parts.basket.setMessageInFlight(flight);
    // Once a try is under way, a failure of its own is told, never sent again by itself.
    m_sendAgain = {};
    // The flight is captured by value, so the outcome stays tied to this message even if the
    // basket has recorded another one by then.
    const auto uploaded =
        m_lifetime.guard([this, flight](const std::string&, const std::string&, const CloudResult& result) {
            messageUploaded(flight, result);
        });
    // A success from the cache may mean only that the upload is pending, which is why
    // messageArrived() consults DataInCache() before it deletes the mirror copy.
    if (flight.code == eventType::otherPeriodAccepted)
        m_parts.cache.putS3DataASync(message, messageFolder(), flight.name, "json", uploaded);
    else
        m_parts.s3.putDataASync(message, messageFolder(), flight.name, "json", uploaded);
}

void OrderExchange::messageUploaded(const MessageInFlight& flight, const CloudResult& result)
{
    if (!result.failed()) {
        messageArrived(flight);
        return;
    }
    // The request may have been stored although its reply was lost: find out before saying anything.
    lookUpMessageInFlight(true);
}

MessageWhereabouts OrderExchange::whereabouts(const MessageInFlight& flight) const
{
    return {flight, messageFolder(), answerPrefix(), m_parts.basket.accountId()};
}

void OrderExchange::lookUpMessageInFlight(bool tellCustomer)
{
    const auto& flight = m_parts.basket.messageInFlight();
    if (!flight) {
        // There is nothing to ask about, but a customer's send has put up the waiting dialog, so
        // it is taken down.
        if (tellCustomer)
            hideWaiting();
        return;
    }
    // Requests to tell add up: if a silent check is running and the customer then retries, false
    // becomes true, and the one answer is told.
    m_tellCustomer = m_tellCustomer || tellCustomer;
    // One look-up at a time: its answer settles what a second one would.
    if (m_lookingUp)
        return;
    m_lookingUp = true;
    lookUpMessage(m_parts.s3, whereabouts(*flight),
                  m_lifetime.guard([this, asked = *flight](MessageArrival arrival) {
                      // Both flags are cleared before the outcome is handled, because
                      // messageAbsent() may send again, and a failure of that send must be able to
                      // start a new look-up.
                      m_lookingUp = false;
                      const bool tell = std::exchange(m_tellCustomer, false);
                      // Another shop or another message may have taken the place meanwhile.
                      if (m_parts.basket.messageInFlight() != asked) {
                          if (tell)
                              hideWaiting();
                          return;
                      }
                      switch (arrival) {
                      case MessageArrival::Stored:
                          // Storage holds it: a pending copy must not be sent once more.
                          m_parts.cache.forgetPendingUpload(messageFolder(), asked.name);
                          return messageArrived(asked);
                      case MessageArrival::Absent:
                          return messageAbsent(tell);
                      case MessageArrival::Unknown:
                          if (tell) {
                              hideWaiting();
                              m_parts.errors.showError(m_parts.data.getText("dialogOrderUnconfirmed"));
                          }
                          // A timer that is already asking is left alone, so repeated unclear
                          // answers do not restart it.
                          if (!isCheckingMessage())
                              startCheckingMessage();
                      }
                  }));
}

void OrderExchange::startCheckingMessage()
{
    // This comes first because stopPolling() also clears m_checking; the flag set after it marks
    // the new timer as a check, so isPolling() stays false.
    stopPolling();
    m_checking = true;
    m_timer = std::make_unique<RequestTimer>(m_parts.runtime, PollIntervalMs, engine::Record{},
                                             [this](const engine::Record&) { lookUpMessageInFlight(false); });
}

// Reached from a successful upload and from a look-up that found the message. 101 and 112 store
// their own code as the status and start polling, while 114 takes the status back to 0 and starts
// none, since the shop does not answer it.
void OrderExchange::messageArrived(const MessageInFlight& flight)
{
    m_sendAgain = {};
    hideWaiting();
    if (isCheckingMessage())
        stopPolling();
    BasketHandler& basket = m_parts.basket;
    const std::string folder = messageFolder();
    switch (flight.code) {
    case eventType::newOrder: {
        // The token was for this order alone.
        m_payTokenId.clear();
        // Taken out of the member before the call, so it runs once for this order.
        if (auto continuation = std::exchange(m_continuation, {}))
            continuation();
        // The status first: an end of the app in between leaves a flight that the status settles.
        setStatus(flight.code);
        basket.setMessageInFlight(std::nullopt);
        startPolling(flight.code);
        break;
    }
    case eventType::otherPeriodAccepted:
        setStatus(flight.code);
        basket.setMessageInFlight(std::nullopt);
        startPolling(flight.code);
        break;
    case eventType::orderCancelled:
        // The basket is emptied before the event goes out, so its listeners do not see the
        // cancelled order.
        basket.cleanBasket();
        m_parts.runtime.events().dispatch(events::blockMyOrderAfterBasketClean);
        setStatus(eventType::noOrder);
        basket.setEventType(eventType::noOrder);
        break;
    }
    // An upload still pending is sent again from its mirror copy once the network is back.
    if (!m_parts.cache.DataInCache().count(CloudS3::objectKey(folder, flight.name)))
        deleteFile(flight.name, m_parts.cache.BucketName() + "/" + folder);
}

void OrderExchange::messageAbsent(bool tellCustomer)
{
    if (isCheckingMessage())
        stopPolling();
    // Nothing reached the shop: the next send is a new message, and may be named anew. When the
    // customer asked to send it again, it is sent now.
    m_parts.basket.setMessageInFlight(std::nullopt);
    // Moved out before the call, because uploadMessage() clears m_sendAgain while this function is
    // still running. After a silent check it is dropped without being run.
    if (auto again = std::exchange(m_sendAgain, {}); again && tellCustomer)
        return again();
    // The send is given up here, so its continuation must not stay behind.
    m_continuation = {};
    if (!tellCustomer)
        return;
    hideWaiting();
    showNetworkError();
}

void OrderExchange::startPolling(int code)
{
    getDataFromServer();
    stopPolling();
    // The code only travels in the timer's record; the poll ignores it, and misfitOf() goes by the
    // stored status.
    m_timer =
        std::make_unique<RequestTimer>(m_parts.runtime, PollIntervalMs, engine::Record{{"event_type", code}},
                                       [this](const engine::Record&) { getDataFromServer(); });
}

void OrderExchange::stopPolling()
{
    // Requests already sent are not withdrawn, so an answer can still come in after this;
    // applyAnswer() therefore checks m_handled itself.
    m_timer.reset();
    m_checking = false;
}

void OrderExchange::getDataFromServer()
{
    const std::string prefix = answerPrefix();
    m_parts.s3.makeMirrorFolder(prefix.substr(0, prefix.size() - 1));
    m_parts.cache.ListAllFilesInBucket(
        prefix, m_lifetime.guard([this](const std::string& listed, const CloudResult& result) {
            hideWaiting();
            if (result.failed() || !result.keys()) {
                showNetworkError();
                return;
            }
            const std::string accountId = m_parts.basket.accountId();
            const std::string folder = listed.substr(0, listed.size() - 1);
            for (const std::string& key : *result.keys()) {
                // Drops the key of the folder itself, which leaves no name, and keys outside the
                // prefix. With the prefix "a/b/", the key "a/b/" is skipped and "a/b/x.json" gives
                // the name "x.json".
                if (key.size() <= listed.size() || !startsWith(key, listed))
                    continue;
                const std::string name = key.substr(listed.size());
                // A slash in the name means a deeper folder, and answers to the shop's other
                // accounts are not this device's to read or delete.
                if (name.find('/') != std::string::npos || !isAnswerFor(name, accountId))
                    continue;
                // Acted on already: only its deletion failed.
                if (m_handled.contains(name)) {
                    deleteHandledAnswer(name, folder);
                    continue;
                }
                if (m_setAside.count(name))
                    continue;
                readAnswer(folder, name);
            }
        }));
}

void OrderExchange::readAnswer(const std::string& folder, const std::string& name)
{
    m_parts.cache.getS3FileASync(
        folder, name, "json",
        m_lifetime.guard([this](const std::string& path, const std::string& file, const CloudResult& result) {
            // Null stands both for a failed request and for a reply without JSON, so the two are
            // treated alike below.
            const json* body = result.failed() ? nullptr : result.json();
            // Not read: it stays for a later poll.
            if (!body) {
                showNetworkError();
                return;
            }
            std::string problem;
            const std::optional<ShopAnswer> answer = shopAnswerOf(*body, &problem);
            if (!answer)
                return setAside(file, problem);
            if (const char* misfit = misfitOf(*answer))
                return setAside(file, misfit);
            applyAnswer(path, file, *answer);
        }));
}

// Judged by the status at the time of reading, not of the poll. While it is 101, a 102 fits and a
// 113 does not; once 102 is stored nothing fits any more, so a second answer under another name is
// set aside.
const char* OrderExchange::misfitOf(const ShopAnswer& answer) const
{
    const int status = storedStatus();
    const bool fits =
        status == eventType::newOrder
            ? answer.code == eventType::orderAccepted || answer.code == eventType::otherPeriodProposed
        : status == eventType::otherPeriodAccepted ? answer.code == eventType::otherPeriodConfirmed
                                                   : false;
    if (!fits)
        return "its code does not follow the order's status";
    // An answer that gives no order id passes on its code alone.
    if (answer.orderId && *answer.orderId != m_parts.basket.order().orderId)
        return "it is about another order";
    return nullptr;
}

void OrderExchange::setAside(const std::string& name, const std::string& why)
{
    // insert() tells whether the name is new, so it is logged once even when two polls read the
    // same answer.
    if (m_setAside.insert(name).second)
        qWarning().noquote() << "shop answer" << QString::fromStdString(name)
                             << "set aside:" << QString::fromStdString(why);
}

void OrderExchange::applyAnswer(const std::string& folder, const std::string& name, const ShopAnswer& answer)
{
    // Two polls may have read the same answer.
    if (m_handled.contains(name))
        return;
    // Done before the notice is built, since answerDetail() reads the delivery hour from the
    // basket's order.
    if (answer.hourPeriod)
        m_parts.basket.takeProposedPeriod(*answer.hourPeriod);
    // The answer ends this wait. After a 111, polling starts again only when the customer's
    // acceptance has been sent.
    stopPolling();
    const int code = answer.code;
    setStatus(code);
    // After the status: the end of the app in between leaves an answer to take again, never one lost.
    m_handled.add(name);
    // The code is captured because the stored status may have moved on by the time the notice is
    // dismissed.
    m_parts.errors.showNotice(m_parts.data.getText("dialogUpdateOrder"), answerDetail(code),
                              m_lifetime.guard([this, code] { answerDismissed(code); }));
    deleteHandledAnswer(name, folder);
    deleteFile(name, m_parts.cache.BucketName() + "/" + folder);
}

// Called when an answer is applied and again by each poll that still lists it. The name is
// forgotten only when the deletion succeeds; forgotten earlier, a listed answer would be read
// again as if it were new.
void OrderExchange::deleteHandledAnswer(const std::string& name, const std::string& folder)
{
    m_parts.s3.deleteFileASync(
        folder, name,
        m_lifetime.guard([this](const std::string&, const std::string& file, const CloudResult& result) {
            if (!result.failed())
                m_handled.remove(file);
        }));
}

void OrderExchange::answerDismissed(int code)
{
    m_parts.basket.restorePutAsideBasket();
    // A 111 saves no history, because the order stays open until the customer responds to the
    // proposed period.
    if (code == eventType::orderAccepted || code == eventType::otherPeriodConfirmed)
        m_parts.history.saveHistory();
    if (m_parts.answerHandled)
        m_parts.answerHandled(code);
}

void OrderExchange::onLoadData()
{
    // The basket is loaded first: the message in flight and the order examined below come from it.
    m_parts.basket.loadFromBasket();
    m_orderStatus = storedStatus();
    m_parts.shopData.getDeliveryLocations();
    m_parts.shopData.getPizzaDoughInfoData();
    // A message in flight is settled before the status is acted on, since the status may still be
    // the one from before that message.
    if (m_parts.basket.messageInFlight()) {
        resumeMessageInFlight();
        return;
    }
    if (m_orderStatus == eventType::newOrder || m_orderStatus == eventType::otherPeriodAccepted)
        startPolling(m_orderStatus);
    else if (m_orderStatus == eventType::orderAccepted || m_orderStatus == eventType::otherPeriodConfirmed)
        finishAnsweredOrder();
}

void OrderExchange::resumeMessageInFlight()
{
    // A copy, because the basket's own record may be cleared by the look-up below and is then
    // compared with this one.
    const MessageInFlight flight = *m_parts.basket.messageInFlight();
    // The status that a message leaves once it has arrived: 101 leaves 101, 112 leaves 112, but
    // 114 leaves 0. With 112 in flight, a stored 111 means the outcome is still open and a stored
    // 112 means it arrived.
    const int settled = flight.code == eventType::orderCancelled ? eventType::noOrder : flight.code;
    if (m_orderStatus == settled) {
        // It arrived; the app ended before it could forget it.
        m_parts.basket.setMessageInFlight(std::nullopt);
        if (settled != eventType::noOrder)
            startPolling(settled);
        return;
    }
    stopPolling();
    lookUpMessageInFlight(false);
    // The look-up may have answered already. If it cleared the flight or started the timer itself,
    // nothing is added here; otherwise the timer keeps asking.
    if (m_parts.basket.messageInFlight() == flight && !isCheckingMessage())
        startCheckingMessage();
}

void OrderExchange::finishAnsweredOrder()
{
    // The shop's acceptance was applied, but the app ended before its notice was dismissed: the
    // order goes into the history now, once, and the customer is told the shop answered.
    if (m_parts.basket.order().productCount() == 0) {
        // The basket was emptied after the history's save: only the status was left to write.
        setStatus(eventType::noOrder);
        return;
    }
    // An order addressed to another shop is left alone together with its status, so a later load
    // with that shop in the basket can still finish it.
    if (m_parts.basket.order().adresseeId != m_parts.basket.shopId())
        return;
    // Said before the history's save empties the basket and its period with it.
    const std::string detail = answerDetail(m_orderStatus);
    m_parts.history.saveHistory();
    m_parts.errors.showNotice(m_parts.data.getText("dialogUpdateOrder"), detail);
}

std::string OrderExchange::answerDetail(int code) const
{
    const char* key = answerKey(code);
    if (!key)
        return "";
    // With the text "T" and the shown period "P" the result is "T P"; without a period it is "T"
    // alone, with no trailing space.
    const std::string period = hourPeriods::shownPeriod(m_parts.basket.order().deliveryHour);
    return period.empty() ? m_parts.data.getText(key) : m_parts.data.getText(key) + " " + period;
}

void OrderExchange::deleteFile(const std::string& name, const std::string& folder)
{
    // The name can come from a storage listing, so the joined path is checked before anything is
    // removed.
    const std::string relative = folder + "/" + name;
    if (!FileHelper::staysInside(relative))
        return;
    // With an error_code, remove() reports a failure there instead of throwing, and the value is
    // ignored.
    std::error_code error;
    std::filesystem::remove(m_parts.data.documentsDir() / relative, error);
}

void OrderExchange::deleteFileOnServer(const std::string& name, const std::string& folder)
{
    // The callback captures nothing, so it needs no lifetime guard and may run after this object
    // is gone.
    m_parts.s3.deleteFileASync(folder, name,
                               [](const std::string&, const std::string&, const CloudResult&) {});
}

} // namespace velmora::app
