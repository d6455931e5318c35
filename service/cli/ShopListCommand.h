// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::service {

/// "shop list": one line per shop (code, id, label, event folder, tab-separated), or JSON with --json.
class ShopListCommand : public cli::Command {
public:
    std::string name() const override { return "shop list"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
