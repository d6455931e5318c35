// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/Command.h"

namespace velmora::service {

/// "shop list": one line per shop (code, id, label, event folder, tab-separated), or JSON with --json.
class ShopListCommand : public Command {
public:
    std::string name() const override { return "shop list"; }
    std::string summary() const override;
    std::vector<OptionSpec> options() const override;
    int execute(const CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
