// SPDX-License-Identifier: MIT
#include "service/cli/ShopRemoveCommand.h"

#include "service/cli/DatabaseOption.h"
#include "service/store/Database.h"
#include "service/store/ShopDirectory.h"

#include <ostream>

namespace velmora::service {

// Deletes one shop by its code and reports whether there was one. When remove() finds no match,
// the command writes to the error stream and ends with the failure code, so a script can tell a
// mistyped code from a removal. Both messages repeat the code as typed.
std::string ShopRemoveCommand::summary() const
{
    return "Removes the shop with a code.";
}

std::vector<cli::OptionSpec> ShopRemoveCommand::options() const
{
    return {databaseOption(),
            {.name = "code", .help = "the shop's code, in any letter case", .required = true}};
}

int ShopRemoveCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    Database db(options.value("db"));
    if (!ShopDirectory(db).remove(options.value("code"))) {
        err << "no shop has the code '" << options.value("code") << "'\n";
        return cli::ExitFailure;
    }
    out << "removed shop " << options.value("code") << "\n";
    return cli::ExitSuccess;
}

} // namespace velmora::service
