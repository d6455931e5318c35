// SPDX-License-Identifier: MIT
#include "shop/board/BoardCommand.h"

#include "engine/io/JsonFile.h"
#include "httpserver/HttpServing.h"
#include "httpserver/ServerOptions.h"
#include "shop/board/BoardSettings.h"
#include "shop/board/BoardSite.h"
#include "shop/board/ShopPeriods.h"

#include <ostream>

namespace velmora::shop {

namespace {

// Runs the order board as a command: it opens the shop's session, loads the board settings,
// settles the listen address, then connects desk, board orders, site and server and serves until a
// signal. A failure in any of the first three steps is reported and ends the command before a
// server exists. The label shown for the shop is read from shop.json.
std::string shopLabel(const ShopFolder& shop)
{
    const engine::io::JsonReadResult read = engine::io::readJsonFile(shop.root / "shop.json");
    if (read.ok() && read.value.is_object()) {
        const auto label = read.value.find("label");
        if (label != read.value.end() && label->is_string())
            return label->get<std::string>();
    }
    // A missing, unreadable or mistyped label is no error: shop "7" is then called "shop 7".
    return "shop " + shop.id;
}

} // namespace

std::string BoardCommand::summary() const
{
    return "Serves the shop's order board, a web page for the counter: the open orders as they arrive, with "
           "a sound, the shop's own price and the payment, and one touch to accept, propose another period "
           "or confirm. Answers, charges and records are those of orders answer. The configuration's board "
           "section gives where it listens and the staff's login.";
}

std::vector<cli::OptionSpec> BoardCommand::options() const
{
    return withCommonOptions(
        {{.name = "listen", .help = "HOST:PORT to serve on, instead of the configuration's board.listen"}});
}

int BoardCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    auto session = openSession(options, err);
    if (!session)
        return cli::ExitFailure;
    const BoardSettingsResult settings = loadBoardSettings(options.value("config"), session->shop.id);
    if (!settings.ok()) {
        printProblem(err, settings.error);
        return cli::ExitFailure;
    }
    // The option replaces just the address. The settings are loaded before it is looked at, so a
    // faulty board section stops the command even when --listen is given.
    http::ListenAddress address = settings.settings->listen;
    if (options.has("listen")) {
        const auto given = http::ListenAddress::parse(options.value("listen"));
        if (!given) {
            printProblem(err, "--listen must be HOST:PORT");
            return cli::ExitUsage;
        }
        address = *given;
    }

    const std::filesystem::path hourFile = session->shop.hourFile;
    // The hour file is read again at each call, so an edit shows while the board runs. An
    // unreadable file gives no periods, and every proposal is then refused.
    const auto periods = [hourFile] {
        const engine::io::JsonReadResult read = engine::io::readJsonFile(hourFile);
        return read.ok() ? periodsOfDay(read.value, OrderDesk::localNow()) : std::vector<std::string>{};
    };
    // BoardOrders keeps a reference to the session's desk, so the session must live until serving
    // ends.
    BoardOrders orders(*session->desk, chargerFor(*session), periods);
    BoardSite site(orders, settings.settings->passwordHash, shopLabel(session->shop));
    http::HttpServer server(http::HttpLimits{}, err);
    site.install(server);
    printLine(out, "order board of shop " + session->shop.id + " (" + session->desk->eventPrefix() + ")");
    return http::serveUntilSignal(server, address, out, err);
}

} // namespace velmora::shop
