// SPDX-License-Identifier: MIT
#include "shop/orders/OrderTicket.h"

#include "cli/PrintableText.h"

#include <cstdio>

namespace velmora::shop {

namespace {

// Every text of a message came from a customer's device: the copy that is printed has them escaped,
// so none can forge a line of the listing or drive the operator's terminal.
OrderMessage shownTexts(const OrderMessage& message)
{
    using cli::printable;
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

std::string howServed(const OrderMessage& message)
{
    if (message.deliveryType == "take")
        return "take-away";
    if (message.deliveryType == "deliver")
        return "delivery to the address of account " + message.accountId;
    return message.deliveryType.empty() ? "take-away or delivery not given" : "mode " + message.deliveryType;
}

std::string lineText(const OrderLine& line)
{
    std::string text = std::to_string(line.quantity) + " x " + line.title;
    if (!line.variant.empty())
        text += ", " + line.variant;
    if (!line.dough.empty())
        text += ", dough " + line.dough;
    if (!line.changes.empty())
        text += ", " + line.changes;
    return text + "  " + euros(line.total);
}

std::string hourText(const OrderMessage& message)
{
    return message.hourPeriod.empty() ? "no hour period" : "for " + message.hourPeriod;
}

} // namespace

std::string euros(double amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f €", amount);
    return text;
}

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

std::string summaryOf(const OrderMessage& received)
{
    const OrderMessage message = shownTexts(received);
    std::string text = message.id() + "  " + messageKind(message.code) + "  customer " + message.accountId;
    if (message.code == OrderCode::NewOrder) {
        text += "  " + hourText(message) + "  " + howServed(message) + "  total " + euros(*message.total) +
                (message.payToken.empty() ? "  no card token" : "  card token") + "\n";
        for (const OrderLine& line : message.lines) {
            text += "    " + lineText(line) + "\n";
            for (const std::string& choice : line.choices)
                text += "      " + choice + "\n";
        }
        return text;
    }
    return text + "  order " + message.orderId + "\n";
}

std::string ticketOf(const OrderMessage& received)
{
    const OrderMessage message = shownTexts(received);
    std::string text = "Order " + message.orderId + "\n";
    text += "  message   " + message.id() + " (" + messageKind(message.code) + ")\n";
    text += "  customer  " + message.accountId + "\n";
    if (message.code != OrderCode::NewOrder)
        return text;
    if (!message.dateText.empty())
        text += "  date      " + message.dateText + "\n";
    text +=
        "  hour      " + (message.hourPeriod.empty() ? std::string("not chosen") : message.hourPeriod) + "\n";
    text += "  served    " + howServed(message) + "\n";
    text += "  payment   " +
            std::string(message.payToken.empty() ? "at the shop" : "card token, charged on acceptance") +
            "\n\n";
    for (const OrderLine& line : message.lines) {
        text += "  " + lineText(line) + "\n";
        if (line.quantity > 1)
            text += "      " + euros(line.price) + " each\n";
        for (const std::string& choice : line.choices)
            text += "      " + choice + "\n";
    }
    double lines = 0;
    for (const OrderLine& line : message.lines)
        lines += line.total;
    if (*message.total > lines + 0.005)
        text += "\n  delivery  " + euros(*message.total - lines) + "\n";
    text += "\n  TOTAL     " + euros(*message.total) + "\n";
    return text;
}

} // namespace velmora::shop
