// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace velmora::shop {

/// One subcommand of velmora-shop.
class Command {
public:
    static constexpr int Success = 0;
    static constexpr int Failure = 1;
    static constexpr int UsageError = 2;

    virtual ~Command() = default;
    virtual std::string name() const = 0;
    virtual std::string summary() const = 0;
    /// The options line shown by help, e.g. "--config FILE --shop DIR".
    virtual std::string usage() const = 0;
    /// Runs with the arguments after the subcommand's name; returns the process exit code.
    virtual int execute(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) = 0;

protected:
    /// Reads "--name value" pairs. Unknown or repeated options, a missing value or a missing required
    /// option print the problem and the usage, and give nothing.
    std::optional<std::map<std::string, std::string>> parseOptions(const std::vector<std::string>& arguments,
                                                                   const std::set<std::string>& required,
                                                                   const std::set<std::string>& optional,
                                                                   std::ostream& err) const;
};

} // namespace velmora::shop
