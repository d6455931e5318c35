// SPDX-License-Identifier: MIT
#include "shop/board/BoardOrders.h"

#include "cli/PrintableText.h"
#include "shop/orders/OrderTicket.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <set>

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

// Every text of a message came from a customer's device. The page sets texts, never markup, so none
// can run as a script; the escapes make control characters and broken bytes visible as well.
std::string shown(const std::string& text)
{
    return cli::printable(text);
}

// Null tells the page that an amount is unknown, which 0 would not.
Json amountOrNull(const std::optional<double>& amount)
{
    return amount ? Json(*amount) : Json(nullptr);
}

// Local time as hours and minutes with leading zeros: five past nine gives "09:05". It stamps the
// finished entries.
std::string wallClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

// Values other than "take" and "deliver" are not rejected: an empty one is reported as not given,
// and another is shown as it came, so the staff can still judge the order.
Json servedOf(const OrderMessage& order)
{
    if (order.deliveryType == "take")
        return {{"mode", "take-away"}, {"text", "Take-away"}};
    if (order.deliveryType == "deliver")
        return {{"mode", "delivery"},
                {"text", "Delivery to the address of account " + shown(order.accountId)}};
    return {{"mode", "unknown"},
            {"text", order.deliveryType.empty() ? "Take-away or delivery not given"
                                                : "Mode " + shown(order.deliveryType)}};
}

// Pairs the message's lines with those of the price check by position, so both must be in the same
// order. The shop's total and the customer's claimed total stand side by side for comparison.
Json linesOf(const OrderMessage& order, const PriceCheck& price)
{
    Json lines = Json::array();
    for (std::size_t n = 0; n < order.lines.size(); ++n) {
        const OrderLine& line = order.lines[n];
        Json choices = Json::array();
        for (const std::string& choice : line.choices)
            choices.push_back(shown(choice));
        // The price check may hold fewer lines than the message; a line without a partner gets an
        // empty result instead of a read past the end.
        const PriceCheck::Line shopLine = n < price.lines.size() ? price.lines[n] : PriceCheck::Line{};
        lines.push_back({{"quantity", line.quantity},
                         {"title", shown(line.title)},
                         {"variant", shown(line.variant)},
                         {"dough", shown(line.dough)},
                         {"changes", shown(line.changes)},
                         {"choices", std::move(choices)},
                         {"shopTotal", amountOrNull(shopLine.total)},
                         {"claimedTotal", line.total}});
    }
    return lines;
}

struct Words {
    const char* said;    ///< what the page says was done
    const char* outcome; ///< the finished view's outcome
};

// The outcome words are the ones state() compares when it counts the totals, so a word changed
// here must be changed there too. The switch has no default label, which lets a compiler warn
// about a new kind.
Words wordsOf(Decision::Kind kind)
{
    switch (kind) {
    case Decision::Kind::Accept:
        return {"Accepted (102)", "accepted"};
    case Decision::Kind::Propose:
        return {"Proposed", "proposed"};
    case Decision::Kind::Confirm:
        return {"Confirmed (113)", "confirmed"};
    }
    return {"", ""};
}

} // namespace

// The desk is kept by reference and must outlive this object; the charger and the periods function
// are owned.
BoardOrders::BoardOrders(OrderDesk& desk, OrderDesk::Charger charger, Periods periods,
                         std::chrono::milliseconds refreshPeriod)
    : m_desk(desk)
    , m_charger(std::move(charger))
    , m_periods(std::move(periods))
    , m_refreshPeriod(refreshPeriod)
{
}

// Combines two messages: id, code, order id and customer come from the given message, while date,
// hour, lines and payment come from the order it belongs to. The result is stored by refresh(), so
// the price is worked out once per message and not at each state() call.
Json BoardOrders::shownMessage(const OrderMessage& message)
{
    const PriceCheck price = m_desk.priceOf(message);
    // An acceptance of a proposed period names only its order: the lines and the card come with the
    // new order it follows.
    const std::optional<OrderMessage> order = m_desk.orderOf(message);
    // Without an order found, the message describes itself and the list of lines stays empty.
    const OrderMessage& about = order ? *order : message;
    Json held = Json::array();
    for (const std::string& reason : price.reasons)
        held.push_back(shown(reason));
    Json payment;
    // The card token alone decides between card and shop payment. The code then tells when the
    // charge is due: an accepted proposal is charged on confirmation, other messages on
    // acceptance.
    if (about.payToken.empty())
        payment = {{"state", "business"}, {"text", "Pays at the shop"}};
    else
        payment = {{"state", "card"},
                   {"text", message.code == OrderCode::ProposalAccepted
                                ? "Card token held: charged on confirmation"
                                : "Card token held: charged on acceptance"}};
    return {{"id", shown(message.id())},
            {"code", message.code},
            {"kind", messageKind(message.code)},
            {"orderId", shown(message.orderId)},
            {"customer", shown(message.accountId)},
            {"date", shown(about.dateText)},
            {"hour", shown(about.hourPeriod)},
            {"served", servedOf(about)},
            {"lines", order ? linesOf(*order, price) : Json::array()},
            {"surcharge", price.surcharge},
            {"shopTotal", amountOrNull(price.shopTotal)},
            {"claimedTotal", amountOrNull(price.messageTotal)},
            {"totalsDiffer", price.totalsDiffer()},
            {"held", std::move(held)},
            {"payment", std::move(payment)}};
}

// Brings m_open in line with the event folder: new or replaced messages are added, unchanged ones
// keep their entry, and vanished ones are dropped. state() shows the result, so it is as fresh as
// the last call here.
void BoardOrders::refresh(Clock::time_point now)
{
    // With the default of 500 ms, a call 200 ms after the last look returns at once. The flag lets
    // the first call through, and the first one after an answer.
    if (m_looked && now - m_lastLook < m_refreshPeriod)
        return;
    m_looked = true;
    // Set before the folder is read, so a failing folder is also retried no sooner than the
    // refresh period.
    m_lastLook = now;
    const OrderDesk::Open open = m_desk.openMessages(&m_reads);
    // After a failed look the open orders stay as they were, and the page shows them together with
    // the error.
    if (!open.ok) {
        m_error = shown(open.error);
        return;
    }
    m_error.clear();
    // Cleared before the loop, because filing a cancellation may add a problem of this same look.
    m_problems.clear();
    for (const std::string& problem : open.unreadable)
        m_problems.push_back(shown(problem));
    std::set<std::string> present;
    for (const OrderMessage& message : open.messages) {
        if (message.code == OrderCode::Cancelled) {
            fileAwayCancellation(message);
            continue;
        }
        const std::string id = message.id();
        present.insert(id);
        std::string content = message.record.dump();
        // An unchanged message must keep its entry: a new one would move it to the top of the page
        // and lose its charge problem.
        const auto known = m_open.find(id);
        // The app names a message after the minute it was sent: a message replaced under the same
        // name is a new one.
        if (known != m_open.end() && known->second.content == content)
            continue;
        // The rank grows with each new entry, so a replaced message counts as the latest arrival
        // and starts without a charge problem.
        Seen seen{now, ++m_arrivals, std::move(content), shownMessage(message), {}};
        m_open[id] = std::move(seen);
    }
    // Drops what this look did not find, such as an order answered from the console meanwhile.
    // erase() returns the next element, which keeps the loop valid while it removes.
    for (auto it = m_open.begin(); it != m_open.end();)
        it = present.count(it->first) ? std::next(it) : m_open.erase(it);
}

void BoardOrders::fileAwayCancellation(const OrderMessage& message)
{
    // If filing fails, no finished entry is made, so the refusal is not counted. A message still
    // in the folder at the next look is tried again.
    if (const std::string problem = m_desk.fileAway(message); !problem.empty()) {
        m_problems.push_back(shown(problem));
        return;
    }
    addFinished({{"id", shown(message.id())},
                 {"orderId", shown(message.orderId)},
                 {"customer", shown(message.accountId)},
                 {"outcome", "refused"},
                 {"text", "Refused the proposed period: the order is cancelled"},
                 {"shopTotal", nullptr},
                 {"charged", nullptr},
                 {"at", wallClock()}});
}

// Puts the entry in front, so the page gets the latest first. The list is held in memory alone and
// starts empty with each run of the board.
void BoardOrders::addFinished(Json entry)
{
    m_finished.insert(m_finished.begin(), std::move(entry));
}

// Does not look at the event folder; call refresh() first for current orders. The periods, in
// contrast, are asked for at each call.
Json BoardOrders::state() const
{
    // Pointers avoid copying the entries for sorting. They stay valid because nothing changes
    // m_open during this call.
    std::vector<const Seen*> newestFirst;
    for (const auto& [id, seen] : m_open)
        newestFirst.push_back(&seen);
    std::sort(newestFirst.begin(), newestFirst.end(),
              [](const Seen* a, const Seen* b) { return a->order > b->order; });
    Json orders = Json::array();
    for (const Seen* seen : newestFirst) {
        // A copy is changed, so the stored view keeps its original payment text.
        Json order = seen->shown;
        if (!seen->chargeProblem.empty())
            order["payment"] = {{"state", "charge-failed"},
                                {"text", "Charge failed: " + seen->chargeProblem}};
        orders.push_back(std::move(order));
    }
    // The totals are counted afresh from the finished entries. "sold" adds the shop's price of
    // accepted and confirmed orders, "charged" what was taken by card: two accepted orders of
    // 12.50, one paid by card, give 25 sold and 12.50 charged. An order with an unknown price is
    // counted but adds nothing to "sold".
    int accepted = 0;
    int refused = 0;
    int failures = 0;
    int proposed = 0;
    double sold = 0;
    double charged = 0;
    for (const Json& entry : m_finished) {
        const std::string outcome = entry.value("outcome", "");
        const Json total = entry.value("shopTotal", Json());
        const Json paid = entry.value("charged", Json());
        if (outcome == "accepted" || outcome == "confirmed") {
            ++accepted;
            if (total.is_number())
                sold += total.get<double>();
        }
        refused += outcome == "refused";
        failures += outcome == "charge-failed";
        proposed += outcome == "proposed";
        if (paid.is_number())
            charged += paid.get<double>();
    }
    Json problems = Json::array();
    for (const std::string& problem : m_problems)
        problems.push_back(problem);
    Json state = {{"orders", std::move(orders)},
                  {"finished", m_finished},
                  {"totals",
                   {{"accepted", accepted},
                    {"proposed", proposed},
                    {"refused", refused},
                    {"chargeFailures", failures},
                    {"sold", sold},
                    {"charged", charged}}},
                  {"periods", m_periods()},
                  {"problems", std::move(problems)}};
    if (!m_error.empty())
        state["error"] = m_error;
    return state;
}

// Checks the decision, finds the message in the folder, lets the desk answer it and then records
// the outcome for the page. The refusals before the desk's answer leave the board's state
// untouched.
BoardOrders::Outcome BoardOrders::answer(const std::string& id, const std::string& decisionText,
                                         const std::string& period)
{
    const auto refusal = [](int status, const std::string& text) {
        return Outcome{status, {{"ok", false}, {"text", text}}};
    };
    Decision decision;
    if (decisionText == "accept") {
        decision.kind = Decision::Kind::Accept;
    } else if (decisionText == "confirm") {
        decision.kind = Decision::Kind::Confirm;
    } else if (decisionText == "propose") {
        // The periods are read again, since the page's list may be out of date; a period no longer
        // offered is refused before the desk is asked.
        const std::vector<std::string> offered = m_periods();
        if (std::find(offered.begin(), offered.end(), period) == offered.end())
            return refusal(409, "Choose one of the shop's own periods of the day");
        decision = {Decision::Kind::Propose, period};
    } else {
        return refusal(400, "Unknown answer");
    }

    OrderDesk::Found found = m_desk.find(id);
    // The id must match exactly, so that a text leading the desk to a different message cannot
    // answer the wrong order.
    if (!found.message || found.message->id() != id)
        return refusal(404, "This order is no longer open: " + shown(found.error));
    const OrderMessage& message = *found.message;
    const auto open = m_open.find(id);
    // Taken from the listed view before the entry can be erased. It is null when the message has
    // not been listed yet, and the order then adds nothing to "sold".
    const Json price = open != m_open.end() ? open->second.shown["shopTotal"] : Json(nullptr);

    std::optional<ChargeResult> refusedCharge;
    // Wraps the real charger to remember a refused charge: the desk's error text alone would not
    // tell it from other failures, which are recorded differently below.
    const OrderDesk::Charger charger = [&](std::int64_t cents, const std::string& token) {
        ChargeResult result = m_charger(cents, token);
        if (!result.ok)
            refusedCharge = result;
        return result;
    };
    const OrderDesk::Answered answered = m_desk.answer(message, decision, charger);
    m_looked = false; // the next look reads the folder again, whatever the refresh period
    if (!answered.ok) {
        if (refusedCharge) {
            const std::string reason = shown(refusedCharge->error);
            // The order stays open with the reason shown on it, so the staff can try again. Each
            // refused try also leaves a finished entry: two refusals and then an acceptance count
            // as two charge failures and one accepted order.
            if (open != m_open.end())
                open->second.chargeProblem = reason;
            addFinished({{"id", shown(message.id())},
                         {"orderId", shown(message.orderId)},
                         {"customer", shown(message.accountId)},
                         {"outcome", "charge-failed"},
                         {"text", "The card was not charged: " + reason},
                         {"shopTotal", price},
                         {"charged", nullptr},
                         {"at", wallClock()}});
            return refusal(409, "The card was not charged: " + reason);
        }
        // Other failures leave no finished entry; the page gets the reason in the reply.
        return refusal(409, shown(answered.error));
    }

    std::string text = wordsOf(decision.kind).said;
    // For the period "19:30" the text becomes "Proposed 19:30 (111)".
    if (decision.kind == Decision::Kind::Propose)
        text += " " + decision.period + " (111)";
    Json charged = nullptr;
    // Without a charge id no card was charged, and "charged" stays null. Otherwise the cents
    // become euros: 1250 gives 12.50.
    if (!answered.chargeId.empty()) {
        const double amount = static_cast<double>(answered.chargedCents) / 100;
        charged = amount;
        text += ": card charged " + euros(amount) + (answered.alreadyCharged ? " earlier" : "");
        // Half a cent of tolerance absorbs rounding of the customer's total: 12.504 against 12.50
        // adds no note, 12.49 does. The negated comparison also adds the note when the total is
        // not a number.
        if (answered.messageTotal && !(std::abs(*answered.messageTotal - amount) < 0.005))
            text += " (the shop's price; the customer's app said " + euros(*answered.messageTotal) + ")";
    }
    addFinished({{"id", shown(message.id())},
                 {"orderId", shown(message.orderId)},
                 {"customer", shown(message.accountId)},
                 {"outcome", wordsOf(decision.kind).outcome},
                 {"text", text},
                 {"shopTotal", price},
                 {"charged", charged},
                 {"at", wallClock()}});
    // Removed at once, so a state() call before the next look no longer offers the answered order.
    m_open.erase(id);
    return {200, {{"ok", true}, {"text", text}, {"answer", answered.answerName}}};
}

} // namespace velmora::shop
