// SPDX-License-Identifier: MIT
#pragma once

#include "service/common/Command.h"

#include <memory>
#include <vector>

namespace velmora::service {

/// Every command of velmora-service.
std::vector<std::unique_ptr<Command>> serviceCommands();

} // namespace velmora::service
