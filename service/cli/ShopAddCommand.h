// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/Command.h"

namespace velmora::service {

/// "shop add": registers a shop, or replaces the one with the same code when --replace is given.
class ShopAddCommand : public Command {
public:
    std::string name() const override { return "shop add"; }
    std::string summary() const override;
    std::vector<OptionSpec> options() const override;
    int execute(const CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
