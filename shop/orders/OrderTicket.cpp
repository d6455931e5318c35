// SPDX-License-Identifier: MIT
#include "shop/orders/OrderTicket.h"

#include "cli/PrintableText.h"

#include <cmath>
#include <cstdio>

namespace velmora::shop {

namespace {

// Every text of a message came from a customer's device: the copy that is printed has them escaped,
// so none can forge a line of the listing or drive the operator's terminal.
OrderMessage shownTexts(const OrderMessage& message)
{
    using cli::printable;
    // Starting from an empty message leaves `record` unset, so the raw JSON does not travel with
    // the copy. A text member added to OrderMessage has to be escaped here too before it can be
    // printed.
    OrderMessage shown;
    shown.name = printable(message.name);
    shown.code = message.code;
    shown.accountId = printable(message.accountId);
    shown.shopId = printable(message.shopId);
    shown.orderId = printable(message.orderId);
    shown.deliveryType = printable(message.deliveryType);
    shown.hourPeriod = printable(message.hourPeriod);
    shown.dateText = printable(message.dateText);
    shown.payToken = printable(message.payToken);
    shown.total = message.total;
    for (const OrderLine& line : message.lines) {
        // The whole line is copied first to bring along quantity and amounts, then its texts are
        // overwritten. `basketLine` comes along unescaped, so nothing may be printed from it.
        OrderLine& copy = shown.lines.emplace_back(line);
        copy.title = printable(line.title);
        copy.variant = printable(line.variant);
        copy.dough = printable(line.dough);
        copy.changes = printable(line.changes);
        for (std::string& choice : copy.choices)
            choice = printable(choice);
    }
    return shown;
}

// An unknown mode is shown as it came, for example "mode table", rather than hidden. Account and
// mode go into the text unchanged, so the message passed in must be the copy from shownTexts.
std::string howServed(const OrderMessage& message)
{
    if (message.deliveryType == "take")
        return "take-away";
    if (message.deliveryType == "deliver")
        return "delivery to the address of account " + message.accountId;
    return message.deliveryType.empty() ? "take-away or delivery not given" : "mode " + message.deliveryType;
}

// Sums of doubles rarely match to the last bit, so amounts less than half a cent apart count as
// equal: 17.00 and 17.004 agree, 17.00 and 17.01 do not.
bool sameAmount(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// The shop's price of a line, the message's beside it when it is not the same.
std::string amountText(std::optional<double> shop, double claimed)
{
    if (!shop)
        return "not sold by the shop (the message says " + euros(claimed) + ")";
    // A shop price of 8.50 against a claimed 8.00 reads "8.50 € (the message says 8.00 €)"; equal
    // amounts show the shop's price alone.
    return euros(*shop) + (sameAmount(*shop, claimed) ? "" : " (the message says " + euros(claimed) + ")");
}

// Builds a line such as "2 x Margherita, Large 33 cm, dough thin  17.00 €", leaving out empty
// parts. The amount is for the whole line; ticketOf adds the price of one piece.
std::string lineText(const OrderLine& line, const PriceCheck::Line& price)
{
    std::string text = std::to_string(line.quantity) + " x " + line.title;
    if (!line.variant.empty())
        text += ", " + line.variant;
    if (!line.dough.empty())
        text += ", dough " + line.dough;
    if (!line.changes.empty())
        text += ", " + line.changes;
    return text + "  " + amountText(price.total, line.total);
}

// Message lines and price lines are paired by position. When the check holds fewer lines than the
// message, the default Line stands in, so the index never runs past the vector.
PriceCheck::Line priceOfLine(const PriceCheck& price, std::size_t n)
{
    return n < price.lines.size() ? price.lines[n] : PriceCheck::Line{};
}

std::string hourText(const OrderMessage& message)
{
    return message.hourPeriod.empty() ? "no hour period" : "for " + message.hourPeriod;
}

std::string messageTotalText(const PriceCheck& price)
{
    return price.messageTotal ? euros(*price.messageTotal) : std::string("none");
}

// "total 17.00 €", or with the message's beside it when it is not the shop's.
std::string totalText(const PriceCheck& price)
{
    // The shop's total must be known before the branches below dereference it, so this test comes
    // first.
    if (!price.shopTotal)
        return "total unknown to the shop (the message says " + messageTotalText(price) + ")";
    if (price.totalsDiffer())
        return "total " + euros(*price.shopTotal) + " (the message says " + messageTotalText(price) + ")";
    return "total " + euros(*price.shopTotal);
}

// The result is either empty or a full line with its newline, so callers can append it without
// asking. The reason is escaped here because shownTexts covers the message and not the price
// check.
std::string heldText(const PriceCheck& price, const char* indent)
{
    return price.held()
               ? indent + std::string("HELD for a person: ") + cli::printable(price.reasonText()) + "\n"
               : std::string();
}

} // namespace

// Rounds to two decimals for display, so 8.5 becomes "8.50 €". snprintf cuts the text off at the
// buffer's size instead of writing beyond it.
std::string euros(double amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f €", amount);
    return text;
}

// Codes without a wording of their own still give a readable text, such as "code 102", so this can
// be called with any number.
std::string messageKind(int code)
{
    switch (code) {
    case OrderCode::NewOrder:
        return "new order";
    case OrderCode::ProposalAccepted:
        return "accepts the proposed period";
    case OrderCode::Cancelled:
        return "cancelled by the customer";
    default:
        return "code " + std::to_string(code);
    }
}

std::string summaryOf(const OrderMessage& received, const PriceCheck& price)
{
    // From here on texts are taken from the escaped copy; reading `received` again would put raw
    // customer text into the listing.
    const OrderMessage message = shownTexts(received);
    std::string text = message.id() + "  " + messageKind(message.code) + "  customer " + message.accountId;
    // A new order gets the full head line, then any hold notice, then its products with their
    // choices indented below. Other messages get one line with the order id, plus the notice.
    if (message.code == OrderCode::NewOrder) {
        text += "  " + hourText(message) + "  " + howServed(message) + "  " + totalText(price) +
                (message.payToken.empty() ? "  no card token" : "  card token") + "\n";
        text += heldText(price, "    ");
        for (std::size_t n = 0; n < message.lines.size(); ++n) {
            const OrderLine& line = message.lines[n];
            text += "    " + lineText(line, priceOfLine(price, n)) + "\n";
            for (const std::string& choice : line.choices)
                text += "      " + choice + "\n";
        }
        return text;
    }
    return text + "  order " + message.orderId + "\n" + heldText(price, "    ");
}

std::string ticketOf(const OrderMessage& received, const PriceCheck& price)
{
    const OrderMessage message = shownTexts(received);
    std::string text = "Order " + message.orderId + "\n";
    text += "  message   " + message.id() + " (" + messageKind(message.code) + ")\n";
    text += "  customer  " + message.accountId + "\n";
    // Acceptances and cancellations stop after the head, so hour, payment, products and total are
    // printed for new orders alone.
    if (message.code != OrderCode::NewOrder)
        return text + heldText(price, "  ");
    if (!message.dateText.empty())
        text += "  date      " + message.dateText + "\n";
    text +=
        "  hour      " + (message.hourPeriod.empty() ? std::string("not chosen") : message.hourPeriod) + "\n";
    text += "  served    " + howServed(message) + "\n";
    text += "  payment   " +
            std::string(message.payToken.empty() ? "at the shop" : "card token, charged on acceptance") +
            "\n\n";
    for (std::size_t n = 0; n < message.lines.size(); ++n) {
        const OrderLine& line = message.lines[n];
        const PriceCheck::Line shopPrice = priceOfLine(price, n);
        text += "  " + lineText(line, shopPrice) + "\n";
        // For a single piece the line's total already tells the price, so the extra row appears
        // from a quantity of 2 upwards.
        if (line.quantity > 1)
            text += "      " + amountText(shopPrice.price, line.price) + " each\n";
        for (const std::string& choice : line.choices)
            text += "      " + choice + "\n";
    }
    // The surcharge gets its own row just above the total, and none when it is 0.
    if (price.surcharge > 0)
        text += "\n  delivery  " + euros(price.surcharge) + "\n";
    text += "\n  TOTAL     " +
            (price.shopTotal ? euros(*price.shopTotal) : std::string("unknown to the shop")) + "\n";
    // The customer's figure is added only on a difference, so a matching order shows a single
    // total.
    if (price.totalsDiffer())
        text += "  MESSAGE   " + messageTotalText(price) + " (the customer's app)\n";
    // heldText is already empty for an order that is not held; the test is there to keep the blank
    // line out as well.
    if (price.held())
        text += "\n" + heldText(price, "  ");
    return text;
}

} // namespace velmora::shop
