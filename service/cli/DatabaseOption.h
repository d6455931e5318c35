// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandOptions.h"

namespace velmora::service {

/// The --db option every command of the service takes: the SQLite file, created when missing.
cli::OptionSpec databaseOption();

} // namespace velmora::service
