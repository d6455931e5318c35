// SPDX-License-Identifier: MIT
#include "service/cli/DatabaseOption.h"

namespace velmora::service {

// Defines the required --db option in one place, so the commands that use it share its name and
// help text.
cli::OptionSpec databaseOption()
{
    return {.name = "db",
            .help =
                "the database: an SQLite file, created when missing, or a PostgreSQL URI "
                "(postgresql://user@host:port/name; its password in PGPASSWORD or ~/.pgpass, not the URI)",
            .required = true};
}

} // namespace velmora::service
