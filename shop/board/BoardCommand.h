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

/// velmora-shop board hash-password: reads a password on standard input and prints the hash to put
/// in the configuration's board.passwordHash.
class BoardHashPasswordCommand : public cli::Command {
public:
    std::string name() const override { return "board hash-password"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override { return {}; }
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::shop
