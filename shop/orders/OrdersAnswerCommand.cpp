// SPDX-License-Identifier: MIT
#include "shop/orders/OrdersAnswerCommand.h"

#include "shop/orders/OrdersShowCommand.h"

#include <ostream>

namespace velmora::shop {

// Turns the three answer flags into one Decision and applies it to the open message that the ID
// names. The flags are checked before the session is opened, so a usage mistake is reported
// without reading the configuration or the storage. Whether the decision suits the message is left
// to the desk, which answerAndReport calls and which also does the charging.
std::string OrdersAnswerCommand::summary() const
{
    return "Answers an open message: accepts a new order, proposes another hour period for it, or confirms "
           "an order whose customer accepted the proposal. Accepting or confirming an order that came with a "
           "card token charges it.";
}

std::vector<cli::OptionSpec> OrdersAnswerCommand::options() const
{
    return withCommonOptions(
        {messageIdArgument(),
         {.name = "accept", .help = "accept a new order for its hour period", .takesValue = false},
         {.name = "propose", .help = "propose this hour period instead, e.g. 20:30"},
         {.name = "confirm",
          .help = "confirm an order whose customer accepted the proposed period",
          .takesValue = false}});
}

int OrdersAnswerCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    // Counting the flags catches both mistakes at once: none gives 0, and --accept with --confirm
    // gives 2.
    const int given = options.has("accept") + options.has("propose") + options.has("confirm");
    if (given != 1) {
        err << prefix() << "give one of --accept, --propose PERIOD and --confirm\n";
        return cli::ExitUsage;
    }
    // A Decision starts as Accept, so --accept needs no branch of its own below.
    Decision decision;
    if (options.has("propose")) {
        decision = {Decision::Kind::Propose, options.value("propose")};
        if (decision.period.empty()) {
            err << prefix() << "--propose needs an hour period\n";
            return cli::ExitUsage;
        }
    } else if (options.has("confirm")) {
        decision.kind = Decision::Kind::Confirm;
    }
    auto session = openSession(options, err);
    const auto message = session ? findMessage(*session, options, err) : std::nullopt;
    // openSession or findMessage has already written the reason on err, so nothing is added here.
    if (!message)
        return cli::ExitFailure;
    return answerAndReport(*session, *message, decision, out, err);
}

} // namespace velmora::shop
