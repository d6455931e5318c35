// SPDX-License-Identifier: MIT
#include "shop/Command.h"

namespace velmora::shop {

// Turns "--name value" arguments into a map whose keys keep their dashes. It walks the arguments
// in pairs and then checks that each required option was seen. The first problem ends the parse,
// and is printed with the usage line.
std::optional<std::map<std::string, std::string>>
Command::parseOptions(const std::vector<std::string>& arguments, const std::set<std::string>& required,
                      const std::set<std::string>& optional, std::ostream& err) const {
    const auto fail = [&](const std::string& problem) {
        err << "velmora-shop " << name() << ": " << problem << "\nusage: velmora-shop " << name() << " "
            << usage() << "\n";
        return std::nullopt;
    };
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option.rfind("--", 0) != 0 || (!required.count(option) && !optional.count(option)))
            return fail("unknown argument " + option);
        if (i + 1 >= arguments.size())
            return fail(option + " needs a value");
        // The increment consumes the value, which may itself begin with dashes: "--shop --config"
        // stores "--config" under "--shop". emplace() refuses a key already present, which reveals
        // a repeated option.
        if (!options.emplace(option, arguments[++i]).second)
            return fail(option + " given twice");
    }
    for (const std::string& option : required) {
        if (!options.count(option))
            return fail(option + " is required");
    }
    return options;
}

} // namespace velmora::shop
