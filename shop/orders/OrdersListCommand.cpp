// SPDX-License-Identifier: MIT
#include "shop/orders/OrdersListCommand.h"

#include "shop/orders/OrderTicket.h"

#include <ostream>

namespace velmora::shop {

// Prints the messages now open in the event folder once, each with the price the desk works out
// for it, and changes none of them itself.
std::string OrdersListCommand::summary() const
{
    return "Lists the open messages of the shop's event folder: customer, products, the shop's total (and "
           "the message's when it differs), take-away or delivery, hour period, whether a card token came, "
           "and why an order is held for a person.";
}

int OrdersListCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    auto session = openSession(options, err);
    if (!session)
        return cli::ExitFailure;
    const OrderDesk::Open open = session->desk->openMessages();
    if (!open.ok) {
        printProblem(err, open.error);
        return cli::ExitFailure;
    }
    // Messages that could not be read go to err and do not stop the listing or change the exit
    // code. When they are the only ones, "no open messages" is still printed on out.
    for (const std::string& problem : open.unreadable)
        printProblem(err, problem);
    if (open.messages.empty())
        out << "no open messages\n";
    for (const OrderMessage& message : open.messages)
        out << summaryOf(message, session->desk->priceOf(message));
    return cli::ExitSuccess;
}

} // namespace velmora::shop
