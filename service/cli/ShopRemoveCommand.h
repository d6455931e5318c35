// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/Command.h"

namespace velmora::service {

/// "shop remove": removes a shop by its code.
class ShopRemoveCommand : public Command {
public:
    std::string name() const override { return "shop remove"; }
    std::string summary() const override;
    std::vector<OptionSpec> options() const override;
    int execute(const CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
