// SPDX-License-Identifier: MIT
#include "service/cli/AccountRevokeCommand.h"

#include "service/cli/DatabaseOption.h"
#include "service/store/AccountBook.h"
#include "service/store/Database.h"

#include <ostream>

namespace velmora::service {

// Forgets an account's secret directly in the database, without going through a running server.
// The options name the database and the account; execute opens the first and lets AccountBook
// clear the secret.
std::string AccountRevokeCommand::summary() const
{
    return "Forgets an account's secret: its device gets a fresh one at its next save.";
}

std::vector<cli::OptionSpec> AccountRevokeCommand::options() const
{
    return {databaseOption(), {.name = "id", .help = "the account id", .required = true}};
}

int AccountRevokeCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    Database db(options.value("db"));
    // False means that no record has this id; it ends in a failure code, so a mistyped id does not
    // pass for a revocation.
    if (!AccountBook(db).revokeSecret(options.value("id"))) {
        err << "no account has the id '" << options.value("id") << "'\n";
        return cli::ExitFailure;
    }
    out << "revoked the secret of account " << options.value("id") << "\n";
    return cli::ExitSuccess;
}

} // namespace velmora::service
