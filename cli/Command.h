// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandOptions.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace velmora::cli {

/// Exit codes shared by every tool.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailure = 1, // the command ran and failed: a database error, an unknown shop, a conflict
    ExitUsage = 2,   // the command line itself is wrong
};

/// One subcommand of a tool: its name (one or more words, "shop add"), its options and its work.
class Command {
public:
    virtual ~Command() = default;

    virtual std::string name() const = 0;
    virtual std::string summary() const = 0;
    virtual std::vector<OptionSpec> options() const = 0;
    /// Runs with options already checked against options(); returns an ExitCode.
    virtual int execute(const CommandOptions& options, std::ostream& out, std::ostream& err) = 0;
};

/// Picks the command whose words open the arguments, parses its options and runs it. "--help" or
/// "help" lists the commands; "<command> --help" describes one.
int runCommand(const std::string& program, const std::vector<std::unique_ptr<Command>>& commands,
               const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Parses the options of a tool that has a single command and runs it, with "--help" as above.
int runSingleCommand(const std::string& program, Command& command, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err);

} // namespace velmora::cli
