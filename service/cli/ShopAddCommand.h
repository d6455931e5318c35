// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::service {

/// "shop add": registers a shop, or replaces the one with the same code when --replace is given.
class ShopAddCommand : public cli::Command {
public:
    std::string name() const override { return "shop add"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
