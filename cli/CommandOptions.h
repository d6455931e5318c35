// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {

struct KnownArguments;

/// One option a command accepts, written "--name" on the command line, or, when positional, one
/// argument without a name, taken in the order the specs list them ("orders show ID").
struct OptionSpec {
    std::string name; ///< for a positional argument, the word help shows (e.g. "ID")
    std::string help;
    bool takesValue = true;
    bool required = false;
    bool repeatable = false;
    bool positional = false;
};

/// The options of one command line, checked against the command's specs: unknown options, missing
/// values, missing required options and repeats of a single-valued option are refused.
class CommandOptions {
public:
    /// Parses the arguments that follow the command name; on failure returns nothing and says why.
    static std::optional<CommandOptions> parse(const std::vector<OptionSpec>& specs,
                                               const std::vector<std::string>& args, std::string& error);
    /// For a program that reads only some of its arguments and hands the rest on (the app, whose
    /// host reads its own): takes the named options of the specs, with their values, and leaves
    /// every other argument in order. Nothing is refused; an option given twice is taken twice.
    static KnownArguments parseKnown(const std::vector<OptionSpec>& specs,
                                     const std::vector<std::string>& args);

    bool has(const std::string& name) const;
    /// The value of a single-valued option, or the fallback when it is absent.
    std::string value(const std::string& name, const std::string& fallback = {}) const;
    /// Every value of a repeatable option, in command-line order.
    std::vector<std::string> values(const std::string& name) const;
    /// Every option taken, with its value, in command-line order.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }

private:
    void add(const std::string& name, std::string value);

    std::map<std::string, std::vector<std::string>> m_values;
    std::vector<std::pair<std::string, std::string>> m_entries;
};

/// What parseKnown() found.
struct KnownArguments {
    CommandOptions options;
    /// The arguments that are none of the specs' options, in order.
    std::vector<std::string> rest;
    /// The name of an option that ended the arguments without the value it takes.
    std::optional<std::string> missingValue;
};

/// The positional arguments as a usage line shows them: " ID [PERIOD]".
std::string positionalUsage(const std::vector<OptionSpec>& specs);

/// The help lines of a list of options, one per option.
std::string describeOptions(const std::vector<OptionSpec>& specs);

} // namespace velmora::cli
