// SPDX-License-Identifier: MIT
#include "shop/orders/OrdersShowCommand.h"

#include "shop/orders/OrderTicket.h"

#include <ostream>

namespace velmora::shop {

// Prints a single open message as a ticket: open the session, find the message by its ID argument,
// price it, write it out.
cli::OptionSpec messageIdArgument()
{
    return {.name = "ID",
            .help = "the message as the list shows it, or its order id when one open message has it",
            .required = true,
            .positional = true};
}

std::vector<cli::OptionSpec> OrdersShowCommand::options() const
{
    return withCommonOptions({messageIdArgument()});
}

int OrdersShowCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    auto session = openSession(options, err);
    // Without a session the search is skipped, so one test covers both failures; each has already
    // printed its reason.
    const auto message = session ? findMessage(*session, options, err) : std::nullopt;
    if (!message)
        return cli::ExitFailure;
    out << ticketOf(*message, session->desk->priceOf(*message));
    return cli::ExitSuccess;
}

} // namespace velmora::shop
