// SPDX-License-Identifier: MIT
#include "shop/orders/OrderDesk.h"

#include "engine/io/JsonBounds.h"
#include "shop/ContentKeys.h"

#include <algorithm>

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

// Handles the messages customers send to one shop: it lists them, prices them, and answers them
// with a charge where one is due. openMessages() reads the event folder, find() picks a message,
// and answer() or fileAway() moves it to the "handled" folder. The handled records are working
// state, not just an archive: orderOf() finds there the order behind an accepted period, and
// answer() finds a charge made by an earlier try. The store keeps this state between calls, so the
// order of writes matters.
const PutOptions JsonPut{"application/json", false};

std::string lowercase(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string isoTime(const std::tm& when)
{
    // A tm counts years from 1900 and months from 0, hence the additions. The text carries no time
    // zone.
    return std::to_string(when.tm_year + 1900) + "-" + twoDigits(when.tm_mon + 1) + "-" +
           twoDigits(when.tm_mday) + "T" + twoDigits(when.tm_hour) + ":" + twoDigits(when.tm_min) + ":" +
           twoDigits(when.tm_sec);
}

// Cuts by length alone, so the key must really begin with the prefix.
std::string nameAfter(const std::string& key, const std::string& prefix)
{
    return key.substr(prefix.size());
}

// The code means something only when `misfit` is null.
struct Reply {
    int code;
    const char* misfit; ///< why the decision does not fit the message, or nullptr
};

// Decides which answer a message can take: a new order can be accepted or proposed another period,
// an accepted proposal can only be confirmed, and a cancellation takes no answer.
Reply replyTo(int messageCode, Decision::Kind kind)
{
    if (messageCode == OrderCode::Cancelled)
        return {0, "the customer cancelled this order: there is nothing to answer"};
    switch (kind) {
    case Decision::Kind::Accept:
        if (messageCode != OrderCode::NewOrder)
            return {0, "the customer accepted the period the shop proposed: answer with --confirm"};
        return {OrderCode::Accepted, nullptr};
    case Decision::Kind::Propose:
        if (messageCode != OrderCode::NewOrder)
            return {0, "the customer accepted the period the shop proposed: answer with --confirm"};
        return {OrderCode::PeriodProposed, nullptr};
    case Decision::Kind::Confirm:
        if (messageCode != OrderCode::ProposalAccepted)
            return {0, "a new order is answered with --accept or --propose"};
        return {OrderCode::Confirmed, nullptr};
    }
    return {0, "unknown decision"};
}

} // namespace

OrderDesk::OrderDesk(ContentStore& store, std::string shopId, std::string eventFolder,
                     const ShopPrices& prices, Clock clock)
    : m_store(store)
    , m_shopId(std::move(shopId))
    , m_eventFolder(std::move(eventFolder))
    , m_prices(prices)
    , m_clock(std::move(clock))
{
}

std::tm OrderDesk::localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would hand out shared storage.
    localtime_r(&now, &local);
    return local;
}

std::string OrderDesk::eventPrefix() const
{
    return ContentKeys::ShopsRoot + "/" + m_eventFolder + "/";
}

std::string OrderDesk::handledPrefix() const
{
    return eventPrefix() + "handled/";
}

// Answers go under the folder of the shop id, while messages are read from the event folder given
// separately to the constructor.
std::string OrderDesk::answerPrefix() const
{
    return ContentKeys::shopFolder(m_shopId) + "/EVENT_CONSUMERS/";
}

// Reads the event folder into usable messages and a list of problems. One bad message does not
// stop the rest; only a failed listing makes the result not ok, and the cache is then left as it
// was.
OrderDesk::Open OrderDesk::openMessages(ReadCache* cache)
{
    Open open;
    const ListResult listed = m_store.list(eventPrefix());
    if (!listed.ok) {
        open.error = "cannot list " + eventPrefix() + ": " + listed.error;
        return open;
    }
    std::map<std::string, ReadCache::Read> stillListed;
    for (std::size_t n = 0; n < listed.keys.size(); ++n) {
        const std::string& key = listed.keys[n];
        const std::string name = nameAfter(key, eventPrefix());
        // The store may give fewer tags than keys. A message without a tag is fetched each time
        // and not cached, as nothing would show that it had changed.
        const std::string tag = n < listed.tags.size() ? listed.tags[n] : std::string();
        const ReadCache::Read* known = nullptr;
        if (cache && !tag.empty()) {
            const auto found = cache->byKey.find(key);
            if (found != cache->byKey.end() && found->second.tag == tag)
                known = &found->second;
        }
        OrderMessageResult parsed;
        if (known) {
            parsed = known->parsed;
        } else {
            const StoreResult got = m_store.get(key);
            // A message that could not be fetched is not cached, so the next call tries it again.
            if (!got.ok || !got.found) {
                open.unreadable.push_back(name + ": cannot be read" +
                                          (got.error.empty() ? "" : ": " + got.error));
                continue;
            }
            parsed = parseOrderMessage(name, got.body);
        }
        // Stored before the checks below, so a message that does not parse is remembered too and
        // not fetched again until its tag changes. It also has to come before the message is moved
        // out of `parsed`.
        if (cache && !tag.empty())
            stillListed[key] = {tag, parsed};
        if (!parsed.message) {
            open.unreadable.push_back(parsed.error);
            continue;
        }
        if (parsed.message->shopId != m_shopId) {
            open.unreadable.push_back(name + ": addressed to shop \"" + parsed.message->shopId +
                                      "\", not to " + m_shopId);
            continue;
        }
        open.messages.push_back(std::move(*parsed.message));
    }
    if (cache)
        cache->byKey = std::move(stillListed);
    open.ok = true;
    return open;
}

// Accepts a message's name, its id or an order id. The first two win at once; an order id counts
// only when a single open message carries it, since answering the wrong one could charge a card.
OrderDesk::Found OrderDesk::find(const std::string& id)
{
    Open open = openMessages();
    if (!open.ok)
        return {std::nullopt, open.error};
    // The pointers lead into open.messages, which must not grow or shrink while they are in use.
    std::vector<OrderMessage*> byOrder;
    for (OrderMessage& message : open.messages) {
        if (message.name == id || message.id() == id)
            return {std::move(message), {}};
        if (message.orderId == id)
            byOrder.push_back(&message);
    }
    if (byOrder.size() == 1)
        return {std::move(*byOrder.front()), {}};
    if (byOrder.size() > 1) {
        std::string names;
        for (const OrderMessage* message : byOrder)
            names += " " + message->id();
        return {std::nullopt, "several open messages carry order " + id + ":" + names + "; give one of them"};
    }
    // Problem entries such as "name: cannot be read" start with the message's name, so asking for
    // an unreadable message gives the reason instead of "no open message".
    for (const std::string& problem : open.unreadable) {
        if (problem.rfind(id, 0) == 0)
            return {std::nullopt, problem};
    }
    return {std::nullopt, "no open message or order " + id + " in " + eventPrefix()};
}

// Finds the order that holds the products and the payment token: a new order is its own, an
// accepted proposal leads back to a handled record, and other codes have none.
std::optional<OrderMessage> OrderDesk::orderOf(const OrderMessage& message)
{
    if (message.code == OrderCode::NewOrder)
        return message;
    if (message.code != OrderCode::ProposalAccepted)
        return std::nullopt;
    // An acceptance of a proposed period carries neither products nor token: the new order it
    // follows, kept under "handled" when the shop proposed the period, has them.
    const std::string prefix = handledPrefix() + lowercase(message.accountId) + "_101_";
    ListResult listed = m_store.list(prefix);
    // Orders of one minute share their order id and their name's stem; the last one kept ("-2" after
    // the bare name, "-10" after "-9") is the one the customer is accepting the period of.
    std::sort(listed.keys.begin(), listed.keys.end(), [](const std::string& a, const std::string& b) {
        // Length is compared first because plain text order would put "-9" above "-10". The result
        // is "-10", "-9", then the bare name.
        return a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    for (const std::string& key : listed.keys) {
        const StoreResult got = m_store.get(key);
        if (!got.ok || !got.found)
            continue;
        const Json record = engine::io::parseJson(got.body).value;
        if (!record.is_object() || !record.contains("message"))
            continue;
        // The record keeps the original message under "message", so it is parsed again as if it
        // had just arrived, under its name without the folder.
        OrderMessageResult earlier =
            parseOrderMessage(nameAfter(key, handledPrefix()), record["message"].dump());
        // The name prefix only narrows the search; the order id and the account inside the message
        // decide.
        if (earlier.message && earlier.message->code == OrderCode::NewOrder &&
            earlier.message->orderId == message.orderId && earlier.message->accountId == message.accountId)
            return std::move(earlier.message);
    }
    return std::nullopt;
}

PriceCheck OrderDesk::priceOf(const OrderMessage& message)
{
    // There is nothing to price in a cancellation, so the check comes back empty, without reasons.
    if (message.code == OrderCode::Cancelled)
        return {};
    const std::optional<OrderMessage> order = orderOf(message);
    if (!order) {
        PriceCheck unknown;
        unknown.reasons.push_back("the order it accepts the period of is not among the handled messages");
        return unknown;
    }
    return m_prices.check(*order);
}

// Chooses where the message's handled record goes. A free name is returned without an earlier
// record; a name holding this same message is returned with its record, which marks a retry; a
// name holding another message leads on to the next suffix, "-2", then "-3".
OrderDesk::Handled OrderDesk::handledRecordOf(const OrderMessage& message)
{
    // The app names a message after the minute it was sent: a customer's second order within that
    // minute reuses the first one's name, and must neither replace its record nor pass for its retry.
    const std::string stem = message.id();
    for (int attempt = 1;; ++attempt) {
        const std::string key =
            handledPrefix() + stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".json";
        const StoreResult there = m_store.get(key);
        if (!there.ok || !there.found || attempt > 50)
            return {key, nullptr};
        Json kept = engine::io::parseJson(there.body).value;
        // The whole message is compared, because the name alone cannot tell a retry from a second
        // order.
        if (kept.is_object() && kept.value("message", Json()) == message.record)
            return {key, std::move(kept)};
    }
}

std::string OrderDesk::freeAnswerName(const std::string& accountId, int code)
{
    const std::tm now = m_clock();
    // The stem is account, answer code, date and time: 9 March 2024 at 08:05:07 ends in
    // "_20240309_080507". The zero padding keeps the fields at a fixed width.
    const std::string stem = accountId + "_" + std::to_string(code) + "_" +
                             std::to_string(now.tm_year + 1900) + twoDigits(now.tm_mon + 1) +
                             twoDigits(now.tm_mday) + "_" + twoDigits(now.tm_hour) + twoDigits(now.tm_min) +
                             twoDigits(now.tm_sec);
    // Two answers to one customer within a second must not replace one another.
    for (int attempt = 1;; ++attempt) {
        const std::string name = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".json";
        const StoreResult there = m_store.get(answerPrefix() + name);
        if (!there.ok || !there.found || attempt > 50)
            return name;
    }
}

// Works in a fixed order: check the decision, look for an earlier try, charge if due, then store
// the record, write the answer and remove the message. Refusals up to and including the charge
// return before anything is written to the store.
OrderDesk::Answered OrderDesk::answer(const OrderMessage& message, const Decision& decision,
                                      const Charger& charge)
{
    Answered answered;
    const Reply reply = replyTo(message.code, decision.kind);
    if (reply.misfit) {
        answered.error = message.id() + ": " + reply.misfit;
        return answered;
    }
    if (decision.kind == Decision::Kind::Propose && decision.period.empty()) {
        answered.error = "--propose needs an hour period";
        return answered;
    }

    const Handled handled = handledRecordOf(message);
    const std::string& recordKey = handled.key;
    // The original message is kept whole, because handledRecordOf() compares it to recognize a
    // retry and orderOf() parses it again.
    Json record = {{"message", message.record}};
    // A try that charged the card but could not finish left its record: never charge twice.
    if (handled.earlier.is_object() && handled.earlier.contains("charge") &&
        handled.earlier["charge"].is_object()) {
        const Json& kept = handled.earlier["charge"];
        // The new record is written to the same key as the earlier one, so the charge has to be
        // carried over or it would be lost.
        record["charge"] = kept;
        answered.chargeId = kept.value("id", "");
        answered.chargedCents = kept.value("amount_cents", std::int64_t{0});
        answered.alreadyCharged = true;
    }
    // Proposing a period takes no money; the charge comes with an acceptance or a confirmation.
    if (reply.code != OrderCode::PeriodProposed && !answered.alreadyCharged) {
        // For a confirmation the token is in the earlier order, not in the message being answered.
        const std::optional<OrderMessage> order = orderOf(message);
        if (order && !order->payToken.empty()) {
            // The shop's own total, never the message's: a person answering a held order charges
            // what the shop sells it for.
            const PriceCheck price = m_prices.check(*order);
            if (!price.shopTotal) {
                answered.error =
                    message.id() +
                    ": the card cannot be charged: the shop cannot price the order: " + price.reasonText();
                return answered;
            }
            // The charge is made in whole cents, and the same integer is recorded, so both agree
            // exactly.
            const std::int64_t cents = centsOf(*price.shopTotal);
            const ChargeResult charged = charge(cents, order->payToken);
            if (!charged.ok) {
                answered.error = message.id() + ": the card was not charged: " + charged.error;
                return answered;
            }
            answered.chargeId = charged.chargeId;
            answered.chargedCents = cents;
            // Returned beside the charged amount so that the caller can compare the message's
            // total with the shop's.
            answered.messageTotal = order->total;
            // Once stored, these are the two members the retry branch above reads back.
            record["charge"] = {{"id", charged.chargeId}, {"amount_cents", cents}};
        }
    }

    Json reply_record = {{"event_type", reply.code}, {"data", {{"order_id", message.orderId}}}};
    if (reply.code == OrderCode::PeriodProposed)
        reply_record["data"]["hour_period"] = decision.period;
    answered.answerName = freeAnswerName(message.accountId, reply.code);
    record["answer"] = {{"name", answered.answerName}, {"record", reply_record}};
    record["handled_at"] = isoTime(m_clock());

    const auto failed = [&](const std::string& what, const StoreResult& result) {
        answered.error = message.id() + ": " + what + ": " + result.error;
        if (!answered.chargeId.empty())
            answered.error += " (the card is charged, charge " + answered.chargeId +
                              "; answering again will not charge it twice)";
        return answered;
    };
    // The record is stored before the answer is written, so if the answer fails, the next try
    // finds the message and its charge through handledRecordOf().
    if (const StoreResult kept = m_store.put(recordKey, record.dump(2), JsonPut); !kept.ok)
        return failed("cannot keep the message under " + handledPrefix(), kept);
    if (const StoreResult sent =
            m_store.put(answerPrefix() + answered.answerName, reply_record.dump(), JsonPut);
        !sent.ok)
        return failed("cannot write the answer", sent);
    // Removal comes last: until it succeeds, openMessages() still lists the message and it can be
    // answered again.
    if (const StoreResult removed = m_store.remove(eventPrefix() + message.name); !removed.ok)
        return failed("answered, but the message stays in the event folder", removed);
    answered.ok = true;
    return answered;
}

// Closes a message without answering it or charging a card. The record is stored before the
// message is removed, so a failed write leaves the message open; an empty return means both steps
// succeeded.
std::string OrderDesk::fileAway(const OrderMessage& message)
{
    const Json record = {{"message", message.record}, {"handled_at", isoTime(m_clock())}};
    if (const StoreResult kept = m_store.put(handledRecordOf(message).key, record.dump(2), JsonPut); !kept.ok)
        return message.id() + ": cannot keep the message under " + handledPrefix() + ": " + kept.error;
    if (const StoreResult removed = m_store.remove(eventPrefix() + message.name); !removed.ok)
        return message.id() + ": the message stays in the event folder: " + removed.error;
    return {};
}

} // namespace velmora::shop
