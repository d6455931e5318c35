// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrdersCommand.h"

namespace velmora::shop {

/// velmora-shop orders show ID: one open order as a readable ticket.
class OrdersShowCommand : public OrdersCommand {
public:
    std::string name() const override { return "orders show"; }
    std::string summary() const override { return "Prints one open order as a ticket."; }
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

/// The ID argument of "orders show" and "orders answer".
cli::OptionSpec messageIdArgument();

} // namespace velmora::shop
