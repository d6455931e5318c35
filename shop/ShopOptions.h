// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CommandOptions.h"

namespace velmora::shop {

/// --config FILE: the deployment's configuration file, the one the app reads.
cli::OptionSpec configOption();
/// --shop DIR: the shop's folder, described by its shop.json.
cli::OptionSpec shopOption();

} // namespace velmora::shop
