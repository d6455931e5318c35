// SPDX-License-Identifier: MIT
#include "shop/orders/OrdersCommand.h"

#include "cli/PrintableText.h"
#include "engine/io/JsonFile.h"
#include "shop/S3ContentStore.h"
#include "shop/ShopOptions.h"
#include "shop/StorageConfig.h"
#include "shop/orders/OrderTicket.h"

#include <cmath>
#include <ostream>

namespace velmora::shop {

namespace {

// Opens a working session from the --config and --shop options, finds one open message in it and
// carries out a decision on that message, reporting the result as lines of text. openSession()
// must come first, since the other steps use the desk, prices and shop it puts in the Session.
// answerAndReport() hands the desk a callback from chargerFor(), so the desk asks for a charge
// without knowing the payment configuration. Failures end as one prefixed line on err plus an
// empty optional or a failure exit code.
const char* replyWord(Decision::Kind kind)
{
    switch (kind) {
    case Decision::Kind::Accept:
        return "accepted (102)";
    case Decision::Kind::Propose:
        return "proposed another period (111)";
    case Decision::Kind::Confirm:
        return "confirmed (113)";
    }
    // Reached only by a value outside the three kinds. With no default label, a compiler that
    // checks enum switches can point out a newly added kind.
    return "";
}

// The shop's own payment account id, from the payment identifiers file it publishes.
std::optional<std::string> shopAccountOf(const ShopFolder& shop, std::string& problem)
{
    const engine::io::JsonReadResult read = engine::io::readJsonFile(shop.paymentFile);
    if (!read.ok()) {
        problem = read.error;
        return std::nullopt;
    }
    // A top level that is not an object takes end() here, so it ends in the same error as an id
    // that is missing, not a text, or empty.
    const auto id = read.value.is_object() ? read.value.find("stripe_id") : read.value.end();
    if (id == read.value.end() || !id->is_string() || id->get<std::string>().empty()) {
        problem = shop.paymentFile.string() + ": no \"stripe_id\" text";
        return std::nullopt;
    }
    return id->get<std::string>();
}

} // namespace

void OrdersCommand::printLine(std::ostream& out, const std::string& line)
{
    out << cli::printable(line) << "\n" << std::flush;
}

void OrdersCommand::printProblem(std::ostream& err, const std::string& problem) const
{
    printLine(err, prefix() + problem);
}

std::vector<cli::OptionSpec> OrdersCommand::withCommonOptions(std::vector<cli::OptionSpec> own) const
{
    // The shared options go in front, so an empty list gives just --config and --shop.
    own.insert(own.begin(), {configOption(), shopOption()});
    return own;
}

std::optional<OrdersCommand::Session> OrdersCommand::openSession(const cli::CommandOptions& options,
                                                                 std::ostream& err) const
{
    // The checks run from configuration to shop folder to prices and stop at the first problem.
    // The store and the desk are built only once all of them have passed.
    Session session;
    session.configPath = options.value("config");
    const StorageConfigResult storage = loadStorageConfig(session.configPath);
    if (!storage.ok()) {
        printProblem(err, storage.error);
        return std::nullopt;
    }
    ShopFolderResult shop = loadShopFolder(options.value("shop"));
    if (!shop.ok()) {
        printProblem(err, shop.error);
        return std::nullopt;
    }
    if (shop.folder->eventFolder.empty()) {
        printProblem(err, (shop.folder->root / "shop.json").string() +
                              ": no \"global_event_folder\": the shop takes no orders");
        return std::nullopt;
    }
    std::string pricesProblem;
    std::optional<ShopPrices> prices = ShopPrices::load(*shop.folder, pricesProblem);
    if (!prices) {
        err << prefix() << pricesProblem << "\n";
        return std::nullopt;
    }
    // Moves the folder out of its result, so the prices have to be loaded before this and
    // shop.folder must not be read after it.
    session.shop = std::move(*shop.folder);
    session.store = std::make_unique<S3ContentStore>(*storage.config);
    session.prices = std::make_unique<ShopPrices>(std::move(*prices));
    // The desk is given the objects the store and prices pointers own. Those stay at the same
    // address when the Session is moved to the caller, which would not hold if they were plain
    // members.
    session.desk = std::make_unique<OrderDesk>(*session.store, session.shop.id, session.shop.eventFolder,
                                               *session.prices);
    return session;
}

std::optional<OrderMessage> OrdersCommand::findMessage(Session& session, const cli::CommandOptions& options,
                                                       std::ostream& err) const
{
    OrderDesk::Found found = session.desk->find(options.value("ID"));
    if (!found.message)
        printProblem(err, found.error);
    // found.message is a member of a local, which a plain return would copy; the move avoids that.
    // It is empty when nothing was found.
    return std::move(found.message);
}

OrderDesk::Charger OrdersCommand::chargerFor(Session& session) const
{
    // Holds the session by reference, so the callback must not outlive it. The payment
    // configuration is read when a charge is asked for, so a session that charges nothing needs
    // none.
    return [&session](std::int64_t amountCents, const std::string& token) -> ChargeResult {
        const PaymentConfigResult config = loadPaymentConfig(session.configPath);
        if (!config.ok())
            return {false, {}, config.error};
        std::string problem;
        const auto account = shopAccountOf(session.shop, problem);
        if (!account)
            return {false, {}, problem};
        // Later charges in the session reuse this service, with the configuration it was made
        // from. The currency and the account are read again for each charge.
        if (!session.payment)
            session.payment = std::make_unique<HttpPaymentService>(*config.config);
        return session.payment->charge({amountCents, config.config->currency, token, *account});
    };
}

int OrdersCommand::answerAndReport(Session& session, const OrderMessage& message, const Decision& decision,
                                   std::ostream& out, std::ostream& err) const
{
    const OrderDesk::Answered answered = session.desk->answer(message, decision, chargerFor(session));
    if (!answered.ok) {
        printProblem(err, answered.error);
        return cli::ExitFailure;
    }
    printLine(out, message.id() + ": " + replyWord(decision.kind) +
                       (decision.kind == Decision::Kind::Propose ? " " + decision.period : std::string()) +
                       ", answer " + session.desk->answerPrefix() + answered.answerName);
    if (!answered.chargeId.empty()) {
        const double charged = static_cast<double>(answered.chargedCents) / 100;
        std::string line = message.id() + ": card charged " + euros(charged) +
                           (answered.alreadyCharged ? " earlier" : "") + ", charge " + answered.chargeId;
        // Written as "not less than" so that a total that is NaN also gets the note, as a
        // comparison with NaN is false. Half a cent is the limit: with 17.00 charged, 17.004
        // passes as equal and 17.01 is mentioned.
        if (answered.messageTotal && !(std::abs(*answered.messageTotal - charged) < 0.005))
            line += " (the shop's price; the customer's message said " + euros(*answered.messageTotal) + ")";
        printLine(out, line);
    }
    return cli::ExitSuccess;
}

} // namespace velmora::shop
