// SPDX-License-Identifier: MIT
#pragma once

#include "shop/Command.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::shop {

/// Dispatches velmora-shop's arguments to its subcommands.
class CommandLine {
public:
    void add(std::unique_ptr<Command> command) { m_commands.push_back(std::move(command)); }
    /// `arguments` excludes the program name.
    int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) const;

private:
    std::vector<std::unique_ptr<Command>> m_commands;
    void help(std::ostream& out) const;
};

} // namespace velmora::shop
