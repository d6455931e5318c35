// SPDX-License-Identifier: MIT
#include "shop/orders/OrdersWatchCommand.h"

#include "shop/EventLoopWait.h"
#include "shop/orders/OrderTicket.h"

#include <charconv>
#include <ostream>
#include <set>

namespace velmora::shop {

namespace {

std::optional<long long> positiveNumber(const cli::CommandOptions& options, const char* name,
                                        long long fallback)
{
    if (!options.has(name))
        return fallback;
    const std::string text = options.value(name);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

std::string OrdersWatchCommand::summary() const
{
    return "Prints each new message of the shop's event folder as it arrives, until stopped. With --auto it "
           "answers each one by itself after --delay: accept (or propose --period) a new order, confirm an "
           "accepted proposal; cancellations are filed away.";
}

std::vector<cli::OptionSpec> OrdersWatchCommand::options() const
{
    return withCommonOptions(
        {{.name = "auto", .help = "answer by itself: accept or propose"},
         {.name = "period", .help = "with --auto propose: the hour period to propose, e.g. 20:30"},
         {.name = "delay", .help = "with --auto: milliseconds to wait before answering (default 1000)"},
         {.name = "interval", .help = "milliseconds between two looks at the folder (default 2000)"},
         {.name = "max-messages", .help = "stop after this many new messages (default: never)"}});
}

int OrdersWatchCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string mode = options.value("auto");
    if (options.has("auto") && mode != "accept" && mode != "propose") {
        err << prefix() << "--auto takes accept or propose\n";
        return cli::ExitUsage;
    }
    if (mode == "propose" && options.value("period").empty()) {
        err << prefix() << "--auto propose needs --period PERIOD\n";
        return cli::ExitUsage;
    }
    const auto delay = positiveNumber(options, "delay", 1000);
    const auto interval = positiveNumber(options, "interval", 2000);
    const auto maxMessages = positiveNumber(options, "max-messages", 0);
    if (!delay || !interval || !maxMessages) {
        err << prefix() << "--delay, --interval and --max-messages take a whole number\n";
        return cli::ExitUsage;
    }
    auto session = openSession(options, err);
    if (!session)
        return cli::ExitFailure;

    out << "watching " << session->desk->eventPrefix() << "\n" << std::flush;
    std::set<std::string> seen;
    std::set<std::string> reported;
    long long count = 0;
    int exitCode = cli::ExitSuccess;
    for (;;) {
        const OrderDesk::Open open = session->desk->openMessages();
        if (!open.ok)
            err << prefix() << open.error << "\n" << std::flush;
        for (const std::string& problem : open.unreadable) {
            if (reported.insert(problem).second)
                err << prefix() << problem << "\n" << std::flush;
        }
        for (const OrderMessage& message : open.messages) {
            if (!seen.insert(message.name).second)
                continue;
            out << summaryOf(message) << std::flush;
            if (message.code == OrderCode::Cancelled) {
                if (const std::string problem = session->desk->fileAway(message); !problem.empty())
                    err << prefix() << problem << "\n" << std::flush;
                else
                    out << message.id() << ": filed away\n" << std::flush;
            } else if (!mode.empty()) {
                pauseFor(static_cast<int>(*delay));
                Decision decision;
                if (message.code == OrderCode::ProposalAccepted)
                    decision.kind = Decision::Kind::Confirm;
                else if (mode == "propose")
                    decision = {Decision::Kind::Propose, options.value("period")};
                if (answerAndReport(*session, message, decision, out, err) != cli::ExitSuccess)
                    exitCode = cli::ExitFailure;
            }
            if (*maxMessages > 0 && ++count >= *maxMessages)
                return exitCode;
        }
        pauseFor(static_cast<int>(*interval));
    }
}

} // namespace velmora::shop
