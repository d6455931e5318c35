// SPDX-License-Identifier: MIT
#include "cli/CommandOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Checks how parseKnown divides arguments between the options named in the specs and the rest.
// Each row gives the arguments and the three results expected together: the entries in order with
// repeats kept, the arguments left over, and the option that lacked its value, if there was one.
struct KnownCase {
    const char* name;
    std::vector<std::string> args;
    Entries entries;
    std::vector<std::string> rest;
    std::optional<std::string> missingValue;
};

TEST(CommandOptionsKnown, TakesTheNamedOptionsAndLeavesEveryOtherArgumentInOrder)
{
    // An option takes a value unless its spec says otherwise, so config needs one and verbose does
    // not.
    const std::vector<OptionSpec> specs = {{.name = "config"}, {.name = "verbose", .takesValue = false}};
    // A value option takes the next argument whatever it looks like, so "--config --drive" sets
    // config to "--drive". "--config=" gives an empty value, and it is still recognized after
    // "--", which itself stays in the rest.
    const std::vector<KnownCase> cases = {
        {"separate and inline values",
         {"--config", "a.json", "--config=b.json"},
         {{"config", "a.json"}, {"config", "b.json"}},
         {},
         {}},
        {"a value that looks like an option", {"--config", "--drive"}, {{"config", "--drive"}}, {}, {}},
        {"foreign options and words stay",
         {"--drive", "-platform", "x", "--", "--config=", "--fast=1"},
         {{"config", ""}},
         {"--drive", "-platform", "x", "--", "--fast=1"},
         {}},
        {"a flag takes nothing after it", {"--verbose", "word"}, {{"verbose", ""}}, {"word"}, {}},
        {"the last option without its value", {"--drive", "--config"}, {}, {"--drive"}, "config"},
    };
    for (const KnownCase& c : cases) {
        const KnownArguments known = CommandOptions::parseKnown(specs, c.args);
        EXPECT_EQ(known.options.entries(), c.entries) << c.name;
        EXPECT_EQ(known.rest, c.rest) << c.name;
        EXPECT_EQ(known.missingValue, c.missingValue) << c.name;
    }
}

} // namespace
} // namespace velmora::cli
