// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

namespace velmora::service {

/// "account revoke": forgets an account's secret, for a customer whose device lost it (a reinstall)
/// or whose secret leaked; the device's next save claims the record and gets a fresh one.
class AccountRevokeCommand : public cli::Command {
public:
    std::string name() const override { return "account revoke"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;
};

} // namespace velmora::service
