// SPDX-License-Identifier: MIT
#include "service/cli/ShopListCommand.h"

#include "service/cli/DatabaseOption.h"
#include "service/store/Database.h"
#include "service/store/ShopDirectory.h"

#include <ostream>

namespace velmora::service {

// Loads all the shops at once, then prints them in the form --json selects. Having no shops counts
// as success in both forms.
std::string ShopListCommand::summary() const
{
    return "Lists the shops: code, id, label and event folder, tab-separated, or every record as JSON.";
}

std::vector<cli::OptionSpec> ShopListCommand::options() const
{
    return {databaseOption(),
            {.name = "json", .help = "print a JSON array of whole records", .takesValue = false}};
}

int ShopListCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream&)
{
    Database db(options.value("db"));
    const auto shops = ShopDirectory(db).list();
    if (options.has("json")) {
        // Made an array explicitly: a default JSON value is null, and without shops it would print
        // "null" and not "[]".
        auto all = nlohmann::ordered_json::array();
        for (const ShopRecord& shop : shops)
            all.push_back({{"code", shop.code}, {"description", shop.description}});
        out << all.dump(2) << "\n";
        return cli::ExitSuccess;
    }
    for (const ShopRecord& shop : shops) {
        // A missing label or folder prints as an empty text, so the tabs stay in place and later
        // columns do not shift left.
        out << shop.code << '\t' << shop.id() << '\t' << shop.description.value("label", "") << '\t'
            << shop.description.value("global_event_folder", "") << '\n';
    }
    return cli::ExitSuccess;
}

} // namespace velmora::service
