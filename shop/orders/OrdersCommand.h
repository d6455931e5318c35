// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"
#include "shop/ContentStore.h"
#include "shop/ShopFolder.h"
#include "shop/orders/OrderDesk.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace velmora::shop {

/// What every "orders" command shares: --config and --shop, the shop's order folders in storage, and
/// the charging of card tokens with the shop's own payment account.
class OrdersCommand : public cli::Command {
protected:
    struct Session {
        std::filesystem::path configPath;
        ShopFolder shop;
        std::unique_ptr<ContentStore> store;
        std::unique_ptr<ShopPrices> prices; ///< what the shop charges, from the content it publishes
        std::unique_ptr<OrderDesk> desk;
        std::unique_ptr<PaymentService> payment; ///< made on the first charge
    };

    /// --config and --shop, then the command's own options.
    std::vector<cli::OptionSpec> withCommonOptions(std::vector<cli::OptionSpec> own) const;
    /// Reads the configuration, the shop folder and its prices; nothing, with the problem on err, when
    /// either is unusable or the shop has no event folder.
    std::optional<Session> openSession(const cli::CommandOptions& options, std::ostream& err) const;
    /// The open message the ID argument names; nothing, with the reason on err, when there is none.
    std::optional<OrderMessage> findMessage(Session& session, const cli::CommandOptions& options,
                                            std::ostream& err) const;
    /// Charges through the payment service of the configuration, to the account of the shop's
    /// payment identifiers (never to one a message names).
    OrderDesk::Charger chargerFor(Session& session) const;

    /// Answers one message and says what was done; returns an exit code.
    int answerAndReport(Session& session, const OrderMessage& message, const Decision& decision,
                        std::ostream& out, std::ostream& err) const;

    /// "velmora-shop orders list: " and so on, for messages on err.
    std::string prefix() const { return "velmora-shop " + name() + ": "; }

    /// Writes one line and flushes it, escaped for the terminal: the names, ids and reasons it
    /// carries come from what customers' devices wrote. Every line about a message goes through here
    /// or through the texts of OrderTicket.h.
    static void printLine(std::ostream& out, const std::string& line);
    /// A problem on err, after the command's prefix, as printLine() writes it.
    void printProblem(std::ostream& err, const std::string& problem) const;
};

} // namespace velmora::shop
