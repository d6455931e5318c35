// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::service {

/// "shop remove": removes a shop by its code.
class ShopRemoveCommand : public cli::Command {
public:
    std::string name() const override { return "shop remove"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
