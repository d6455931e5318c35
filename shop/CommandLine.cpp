// SPDX-License-Identifier: MIT
#include "shop/CommandLine.h"

namespace velmora::shop {

// Prints the list of subcommands and hands a command line to the one named by its first argument.
// Commands are listed and searched in the order they were added, so the first of two with the same
// name runs.
void CommandLine::help(std::ostream& out) const {
    out << "usage: velmora-shop COMMAND [OPTIONS]\n\ncommands:\n";
    for (const auto& command : m_commands)
        out << "  " << command->name() << " " << command->usage() << "\n      " << command->summary() << "\n";
}

int CommandLine::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) const {
    if (arguments.empty()) {
        // Help goes to the error stream when no command is given and to the output stream when
        // asked for.
        help(err);
        return Command::UsageError;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        help(out);
        return Command::Success;
    }
    for (const auto& command : m_commands) {
        if (command->name() == arguments[0])
            return command->execute({arguments.begin() + 1, arguments.end()}, out, err);
    }
    err << "velmora-shop: unknown command " << arguments[0] << "\n";
    help(err);
    return Command::UsageError;
}

} // namespace velmora::shop
