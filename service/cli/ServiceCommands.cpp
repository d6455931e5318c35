// SPDX-License-Identifier: MIT
#include "service/cli/ServiceCommands.h"

#include "service/cli/AccountRevokeCommand.h"
#include "service/cli/ServeCommand.h"
#include "service/cli/ShopAddCommand.h"
#include "service/cli/ShopListCommand.h"
#include "service/cli/ShopRemoveCommand.h"

namespace velmora::service {

// Builds the list of the service's commands, one new object of each class on every call, and hands
// their ownership to the caller. A new command has to be added here to be part of the list.
std::vector<std::unique_ptr<cli::Command>> serviceCommands()
{
    std::vector<std::unique_ptr<cli::Command>> commands;
    commands.push_back(std::make_unique<ServeCommand>());
    commands.push_back(std::make_unique<ShopAddCommand>());
    commands.push_back(std::make_unique<ShopListCommand>());
    commands.push_back(std::make_unique<ShopRemoveCommand>());
    commands.push_back(std::make_unique<AccountRevokeCommand>());
    return commands;
}

} // namespace velmora::service
