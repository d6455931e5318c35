// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrdersCommand.h"

namespace velmora::shop {

/// velmora-shop orders list: the messages waiting in the shop's event folder.
class OrdersListCommand : public OrdersCommand {
public:
    std::string name() const override { return "orders list"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override { return withCommonOptions({}); }
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::shop
