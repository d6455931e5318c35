// SPDX-License-Identifier: MIT
#include "shop/orders/OrdersWatchCommand.h"

#include "shop/EventLoopWait.h"
#include "shop/orders/OrderTicket.h"
#include "shop/orders/ProposedPeriod.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <set>

namespace velmora::shop {

namespace {

// Looks at the event folder again and again, printing each message it has not yet seen and, with
// --auto, answering it. The options are checked before the session is opened, so a wrong one costs
// no access to the shop. Each new message is priced and printed, then filed away if it is a
// cancellation, left alone if its price is held, or answered through answerByItself(). The set of
// seen messages carries over from one look to the next and decides what counts as new. The loop
// ends only through --max-messages.
std::optional<long long> positiveNumber(const cli::CommandOptions& options, const char* name,
                                        long long fallback)
{
    if (!options.has(name))
        return fallback;
    const std::string text = options.value(name);
    long long value = 0;
    // The whole text has to be a number: "", "12x", "+5" and a value too large for long long are
    // refused. Zero is accepted.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

int OrdersWatchCommand::answerByItself(Session& session, const OrderMessage& message,
                                       const cli::CommandOptions& options, std::ostream& out,
                                       std::ostream& err) const
{
    Decision decision;
    // Tested before the mode, so an accepted proposal is confirmed under propose as well, instead
    // of being met with another proposal.
    if (message.code == OrderCode::ProposalAccepted) {
        decision.kind = Decision::Kind::Confirm;
    } else if (options.value("auto") == "propose") {
        // With "+30" and an asked period of "18:15 - 18:30" this gives 18:45. Without a readable
        // start time there is nothing to propose, and the message stays unanswered.
        const auto period = proposedPeriod(options.value("period"), message.hourPeriod);
        if (!period) {
            printProblem(err, message.id() + ": no hour period to propose after \"" + message.hourPeriod +
                                  "\": answer it by hand");
            return cli::ExitFailure;
        }
        decision = {Decision::Kind::Propose, *period};
    }
    return answerAndReport(session, message, decision, out, err);
}

std::string OrdersWatchCommand::summary() const
{
    return "Prints each new message of the shop's event folder as it arrives, until stopped. With --auto it "
           "answers each one by itself after --delay: accept (or propose --period) a new order, confirm an "
           "accepted proposal; cancellations are filed away. An order whose prices are not the shop's is "
           "held for a person, never answered by itself.";
}

std::vector<cli::OptionSpec> OrdersWatchCommand::options() const
{
    return withCommonOptions(
        {{.name = "auto", .help = "answer by itself: accept or propose"},
         {.name = "period",
          .help = "with --auto propose: the hour period to propose, e.g. 20:30, or +MINUTES after the one "
                  "asked, e.g. +30"},
         {.name = "delay", .help = "with --auto: milliseconds to wait before answering (default 1000)"},
         {.name = "interval", .help = "milliseconds between two looks at the folder (default 2000)"},
         {.name = "max-messages", .help = "stop after this many new messages (default: never)"}});
}

int OrdersWatchCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string mode = options.value("auto");
    // Asks has() as well, so an --auto given with an empty value is refused. From here on an empty
    // mode means that --auto was not given.
    if (options.has("auto") && mode != "accept" && mode != "propose") {
        err << prefix() << "--auto takes accept or propose\n";
        return cli::ExitUsage;
    }
    if (mode == "propose" && !isPeriodOption(options.value("period"))) {
        err << prefix() << "--auto propose needs --period HH:MM or --period +MINUTES\n";
        return cli::ExitUsage;
    }
    const auto delay = positiveNumber(options, "delay", 1000);
    const auto interval = positiveNumber(options, "interval", 2000);
    // Zero, the default, means no limit.
    const auto maxMessages = positiveNumber(options, "max-messages", 0);
    if (!delay || !interval || !maxMessages) {
        err << prefix() << "--delay, --interval and --max-messages take a whole number\n";
        return cli::ExitUsage;
    }
    auto session = openSession(options, err);
    if (!session)
        return cli::ExitFailure;

    printLine(out, "watching " + session->desk->eventPrefix());
    std::set<std::string> seen;
    // Problems already printed, by their text; an unreadable message would otherwise be reported
    // again at every look.
    std::set<std::string> reported;
    long long count = 0;
    int exitCode = cli::ExitSuccess;
    for (;;) {
        // A look that fails is reported and the watch goes on, trying again after the interval.
        const OrderDesk::Open open = session->desk->openMessages();
        if (!open.ok)
            printProblem(err, open.error);
        for (const std::string& problem : open.unreadable) {
            if (reported.insert(problem).second)
                printProblem(err, problem);
        }
        for (const OrderMessage& message : open.messages) {
            // A held order stays in the folder until a person answers it, and the customer's next
            // order within that minute then comes under its name: a message is known by its content.
            const std::string seenAs = message.name + "\n" + message.record.dump();
            // Remembered before it is handled, so a message whose answer or filing failed is not
            // tried again at the next look, as long as its content is the same.
            if (!seen.insert(seenAs).second)
                continue;
            const PriceCheck price = session->desk->priceOf(message);
            out << summaryOf(message, price) << std::flush;
            bool gone = false;
            if (message.code == OrderCode::Cancelled) {
                if (const std::string problem = session->desk->fileAway(message); !problem.empty()) {
                    printProblem(err, problem);
                } else {
                    printLine(out, message.id() + ": filed away");
                    gone = true;
                }
            } else if (!mode.empty() && price.held()) {
                // Never answered by itself: a person looks at it with orders show and answers it.
                printLine(out, message.id() + ": held for a person, not answered");
            } else if (!mode.empty()) {
                // Messages are handled one after another, so each waits for those before it: with
                // a delay of 1000, the third is answered after about three seconds at the
                // earliest.
                pauseFor(static_cast<int>(*delay));
                gone = answerByItself(*session, message, options, out, err) == cli::ExitSuccess;
                // Stays a failure even when later answers succeed.
                if (!gone)
                    exitCode = cli::ExitFailure;
            }
            // Out of the folder, its name is free again: the app names a message after the minute it
            // was sent, so a customer's next order within that minute comes under the same name.
            if (gone)
                seen.erase(seenAs);
            // Held and cancelled messages count too. The test sits inside the loop over messages,
            // so with a limit of 2 and three new messages the third is not even printed.
            if (*maxMessages > 0 && ++count >= *maxMessages)
                return exitCode;
        }
        pauseFor(static_cast<int>(*interval));
    }
}

} // namespace velmora::shop
