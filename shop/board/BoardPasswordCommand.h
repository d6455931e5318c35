// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::shop {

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
