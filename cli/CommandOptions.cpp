// SPDX-License-Identifier: MIT
#include "cli/CommandOptions.h"

#include <algorithm>

namespace velmora::cli {

// Turns raw arguments into named value lists and renders the same kind of specs as help text.
// parse walks the arguments once, filling m_values from positionals and "--" options, then checks
// the required specs; it stops at the first problem and puts the message in error. has, value and
// values read only that map, so a name is present exactly when parse stored something for it.
std::optional<CommandOptions> CommandOptions::parse(const std::vector<OptionSpec>& specs,
                                                    const std::vector<std::string>& args, std::string& error)
{
    CommandOptions options;
    auto nextPositional = specs.begin();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" has size 2 and enters this branch only to be refused; "-x" counts as
        // positional, since only a "--" prefix marks an option.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            nextPositional =
                std::find_if(nextPositional, specs.end(), [](const OptionSpec& s) { return s.positional; });
            if (nextPositional == specs.end() || arg.size() == 2) {
                error = "unexpected argument '" + arg + "'";
                return std::nullopt;
            }
            options.m_values[nextPositional->name].push_back(arg);
            ++nextPositional;
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--filter=a=b" gives the name "filter" and the value "a=b",
        // and "--filter=" gives an empty value that still counts as given.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [&](const OptionSpec& s) { return !s.positional && s.name == name; });
        if (spec == specs.end()) {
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
                // Takes the next argument whatever it looks like, even one starting with "--", and
                // moves the loop past it.
                value = args[++i];
            } else {
                error = "option --" + name + " needs a value";
                return std::nullopt;
            }
        } else if (inlineValue) {
            error = "option --" + name + " takes no value";
            return std::nullopt;
        }
        // A flag stores an empty string, which lets has() see it and the repeat check catch a
        // second one.
        options.m_values[name].push_back(std::move(value));
    }
    for (const OptionSpec& spec : specs) {
        if (spec.required && !options.has(spec.name)) {
            error = (spec.positional ? spec.name : "option --" + spec.name) + " is required";
            return std::nullopt;
        }
    }
    return options;
}

bool CommandOptions::has(const std::string& name) const
{
    return m_values.count(name) > 0;
}

std::string CommandOptions::value(const std::string& name, const std::string& fallback) const
{
    const auto it = m_values.find(name);
    // front() needs a non-empty list, which holds because parse creates an entry only while
    // pushing a value.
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
        // Pads the left column to 26 characters, or two past a longer one: "  --name VALUE" is 14
        // long and grows to 26, while 30 grows to 32.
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
