// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/CommandOptions.h"

namespace velmora::service {

/// The --db option every command of the service takes: the SQLite file, created when missing.
OptionSpec databaseOption();

} // namespace velmora::service
