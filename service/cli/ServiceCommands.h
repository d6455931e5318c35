// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"

#include <memory>
#include <vector>

namespace velmora::service {

/// Every command of velmora-service.
std::vector<std::unique_ptr<cli::Command>> serviceCommands();

} // namespace velmora::service
