// SPDX-License-Identifier: MIT
#include "service/cli/DatabaseOption.h"

namespace velmora::service {

// Builds the required --db option, whose value commands read back as "db".
cli::OptionSpec databaseOption()
{
    return {.name = "db", .help = "the SQLite database file, created when missing", .required = true};
}

} // namespace velmora::service
