// SPDX-License-Identifier: MIT
#include "cli/Command.h"

#include <exception>
#include <ostream>
#include <sstream>

namespace velmora::cli {

namespace {

// Routes a command line to a command and turns the outcome into an exit code. runCommand matches
// the leading arguments against the words of each command's name, cuts them off and passes the
// rest to parseAndExecute, which runSingleCommand reaches directly with all its arguments. There a
// help request comes first, then parsing, then execution, so a command runs only with options that
// parsed. Requested help goes to out; usage shown because of an error goes to err.
std::vector<std::string> wordsOf(const std::string& name)
{
    std::vector<std::string> words;
    std::istringstream stream(name);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool opensWith(const std::vector<std::string>& args, const std::vector<std::string>& words)
{
    // Checked first because the loop below indexes args up to words.size().
    if (args.size() < words.size())
        return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (args[i] != words[i])
            return false;
    }
    return true;
}

std::string firstLine(const std::string& text)
{
    // Without a newline, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
}

bool asksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

// The program text already holds the command's words.
void describeCommand(const std::string& program, const Command& command, std::ostream& out)
{
    out << "usage: " << program << positionalUsage(command.options()) << " [options]\n"
        << command.summary() << "\n\noptions:\n"
        << describeOptions(command.options());
}

int parseAndExecute(const std::string& program, Command& command, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err)
{
    // Tested before parsing, so help works even when required options are absent; "--help" counts
    // at any position, even where an option's value would stand.
    if (asksForHelp(args)) {
        describeCommand(program, command, out);
        return ExitSuccess;
    }
    std::string error;
    const auto options = CommandOptions::parse(command.options(), args, error);
    if (!options) {
        err << program << ": " << error << "\n";
        describeCommand(program, command, err);
        return ExitUsage;
    }
    // An exception derived from std::exception becomes a message and ExitFailure; other exceptions
    // pass through to the caller.
    try {
        return command.execute(*options, out, err);
    } catch (const std::exception& e) {
        err << program << ": " << e.what() << "\n";
        return ExitFailure;
    }
}

} // namespace

int runCommand(const std::string& program, const std::vector<std::unique_ptr<Command>>& commands,
               const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto listCommands = [&](std::ostream& stream) {
        stream << "usage: " << program << " COMMAND [OPTIONS]\n\ncommands:\n";
        for (const auto& command : commands)
            stream << "  " << command->name() << "\n      " << firstLine(command->summary()) << "\n";
        stream << "\n'" << program << " COMMAND --help' describes a command.\n";
    };
    if (args.empty() || args.front() == "help" || args.front() == "--help" || args.front() == "-h") {
        listCommands(args.empty() ? err : out);
        return args.empty() ? ExitUsage : ExitSuccess;
    }
    // The first match wins, so list order matters when one name opens another: "shop" placed
    // before "shop add" would take "shop add" and see "add" as an argument.
    for (const auto& command : commands) {
        const auto words = wordsOf(command->name());
        if (opensWith(args, words))
            return parseAndExecute(program + " " + command->name(), *command,
                                   {args.begin() + static_cast<std::ptrdiff_t>(words.size()), args.end()},
                                   out, err);
    }
    err << program << ": unknown command " << args.front() << "\n";
    listCommands(err);
    return ExitUsage;
}

int runSingleCommand(const std::string& program, Command& command, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err)
{
    return parseAndExecute(program, command, args, out, err);
}

} // namespace velmora::cli
