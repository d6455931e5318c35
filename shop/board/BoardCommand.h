// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrdersCommand.h"

namespace velmora::shop {

/// velmora-shop board: serves the order board of one shop, the web page the staff answer orders on
/// at the counter, until SIGINT or SIGTERM. It answers through the same order desk as `orders answer`.
class BoardCommand : public OrdersCommand {
public:
    std::string name() const override { return "board"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::shop
