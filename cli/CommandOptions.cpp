// SPDX-License-Identifier: MIT
#include "cli/CommandOptions.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace velmora::cli {

namespace {

/// "--name=value" as its name and value; "--name" as its name alone.
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& arg)
{
    // Both callers pass only text that starts with "--" and goes on after it, so dropping two
    // characters always leaves a name to look at.
    std::string name = arg.substr(2);
    // The first "=" splits, so a value may hold more of them: "--filter=a=b" gives "filter" and
    // "a=b". "--filter=" gives an empty value, which is not the same as none.
    if (const auto eq = name.find('='); eq != std::string::npos) {
        std::string value = name.substr(eq + 1);
        name.resize(eq);
        return {name, value};
    }
    return {name, std::nullopt};
}

// The result points into specs and is good only while that vector stands unchanged. Positional
// specs are passed over, so "--ID" never matches a positional named "ID".
const OptionSpec* namedSpec(const std::vector<OptionSpec>& specs, const std::string& name)
{
    const auto spec = std::find_if(specs.begin(), specs.end(),
                                   [&](const OptionSpec& s) { return !s.positional && s.name == name; });
    return spec == specs.end() ? nullptr : &*spec;
}

} // namespace

std::optional<CommandOptions> CommandOptions::parse(const std::vector<OptionSpec>& specs,
                                                    const std::vector<std::string>& args, std::string& error)
{
    CommandOptions options;
    auto nextPositional = specs.begin();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash does not make an option: "-5" and an empty argument count as positional. A
        // bare "--" enters this branch too, only to be refused.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            // The search resumes after the last positional filled, so each takes one argument,
            // wherever named options stand between them. With ID and PERIOD, "7 --all 2024" gives
            // ID 7 and PERIOD 2024.
            nextPositional =
                std::find_if(nextPositional, specs.end(), [](const OptionSpec& s) { return s.positional; });
            if (nextPositional == specs.end() || arg.size() == 2) {
                error = "unexpected argument '" + arg + "'";
                return std::nullopt;
            }
            options.add(nextPositional->name, arg);
            ++nextPositional;
            continue;
        }
        const auto [name, inlineValue] = splitOption(arg);
        const OptionSpec* spec = namedSpec(specs, name);
        if (!spec) {
            error = "unknown argument --" + name;
            return std::nullopt;
        }
        if (options.has(name) && !spec->repeatable) {
            error = "option --" + name + " given twice";
            return std::nullopt;
        }
        std::string value;
        if (spec->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, even with a leading "--"; the
                // increment keeps the loop from reading it again.
                value = args[++i];
            } else {
                error = "option --" + name + " needs a value";
                return std::nullopt;
            }
        } else if (inlineValue) {
            error = "option --" + name + " takes no value";
            return std::nullopt;
        }
        // An option without a value is stored with an empty one, so that has() finds it.
        options.add(name, std::move(value));
    }
    // Checked only once every argument is read, since options come in any order; the first one
    // missing in spec order is reported.
    for (const OptionSpec& spec : specs) {
        if (spec.required && !options.has(spec.name)) {
            error = (spec.positional ? spec.name : "option --" + spec.name) + " is required";
            return std::nullopt;
        }
    }
    return options;
}

KnownArguments CommandOptions::parseKnown(const std::vector<OptionSpec>& specs,
                                          const std::vector<std::string>& args)
{
    KnownArguments known;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionSpec* spec = nullptr;
        std::string name;
        std::optional<std::string> value;
        if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
            std::tie(name, value) = splitOption(arg);
            spec = namedSpec(specs, name);
        }
        // An unknown option and the word after it land here one at a time, so they stay neighbours
        // in rest.
        if (!spec) {
            known.rest.push_back(arg);
            continue;
        }
        if (spec->takesValue && !value) {
            if (i + 1 >= args.size()) {
                // What was gathered before this last argument is still returned.
                known.missingValue = name;
                break;
            }
            value = args[++i];
        }
        // Unlike parse(), this keeps a value written on an option that takes none.
        known.options.add(name, value.value_or(std::string()));
    }
    return known;
}

void CommandOptions::add(const std::string& name, std::string value)
{
    // Copied here and moved on the next line: the map answers lookups by name, while the list
    // keeps the order across names.
    m_values[name].push_back(value);
    m_entries.emplace_back(name, std::move(value));
}

bool CommandOptions::has(const std::string& name) const
{
    return m_values.count(name) > 0;
}

std::string CommandOptions::value(const std::string& name, const std::string& fallback) const
{
    const auto it = m_values.find(name);
    // The first value wins when parseKnown() took an option twice. An option stored without a
    // value gives the empty string, not the fallback.
    return it == m_values.end() ? fallback : it->second.front();
}

std::vector<std::string> CommandOptions::values(const std::string& name) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? std::vector<std::string>{} : it->second;
}

std::string positionalUsage(const std::vector<OptionSpec>& specs)
{
    std::string text;
    for (const OptionSpec& spec : specs) {
        if (spec.positional)
            text += spec.required ? " " + spec.name : " [" + spec.name + "]";
    }
    return text;
}

std::string describeOptions(const std::vector<OptionSpec>& specs)
{
    std::string text;
    for (const OptionSpec& spec : specs) {
        std::string left =
            spec.positional ? "  " + spec.name : "  --" + spec.name + (spec.takesValue ? " VALUE" : "");
        // Help starts at column 26, or two spaces after a longer left part: 14 characters are
        // padded to 26, 30 to 32.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + spec.help;
        if (spec.required)
            text += " (required)";
        if (spec.repeatable)
            text += " (repeatable)";
        text += '\n';
    }
    return text;
}

} // namespace velmora::cli
