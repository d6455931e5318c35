// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrdersCommand.h"

namespace velmora::shop {

/// velmora-shop orders watch: prints each new message as it arrives; with --auto it answers by itself
/// after a delay, for the demo and the tests.
class OrdersWatchCommand : public OrdersCommand {
public:
    std::string name() const override { return "orders watch"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;

private:
    /// Accepts, proposes or confirms one message as --auto says.
    int answerByItself(Session& session, const OrderMessage& message, const cli::CommandOptions& options,
                       std::ostream& out, std::ostream& err) const;
};

} // namespace velmora::shop
