// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::service {

/// "serve": answers devices over HTTP until SIGINT or SIGTERM.
class ServeCommand : public cli::Command {
public:
    std::string name() const override { return "serve"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
