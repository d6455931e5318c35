// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrdersCommand.h"

namespace velmora::shop {

/// velmora-shop orders answer ID --accept | --propose PERIOD | --confirm.
class OrdersAnswerCommand : public OrdersCommand {
public:
    std::string name() const override { return "orders answer"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::shop
