// SPDX-License-Identifier: MIT
#include "shop/ShopCommandLine.h"

#include "cli/Command.h"
#include "shop/PublishCommand.h"
#include "shop/S3ContentStore.h"
#include "shop/board/BoardCommand.h"
#include "shop/board/BoardPasswordCommand.h"
#include "shop/orders/OrdersAnswerCommand.h"
#include "shop/orders/OrdersListCommand.h"
#include "shop/orders/OrdersShowCommand.h"
#include "shop/orders/OrdersWatchCommand.h"

namespace velmora::shop {

// Registers the commands of velmora-shop and hands them, with the arguments and both streams, to
// cli::runCommand, whose result is passed on unchanged. The list owns the commands and lives until
// that call returns, so a command may be used for the whole run. Adding a command means adding it
// here, and its place counts when its words begin with those of another.
int runShopCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::unique_ptr<cli::Command>> commands;
    // The command gets a factory instead of a store, because a store needs a StorageConfig and
    // none is at hand yet.
    commands.push_back(std::make_unique<PublishCommand>(
        [](const StorageConfig& config) { return std::make_unique<S3ContentStore>(config); }));
    commands.push_back(std::make_unique<OrdersListCommand>());
    commands.push_back(std::make_unique<OrdersShowCommand>());
    commands.push_back(std::make_unique<OrdersAnswerCommand>());
    commands.push_back(std::make_unique<OrdersWatchCommand>());
    // The longer name first: the first command whose words open the arguments runs.
    commands.push_back(std::make_unique<BoardHashPasswordCommand>());
    commands.push_back(std::make_unique<BoardCommand>());
    return cli::runCommand("velmora-shop", commands, arguments, out, err);
}

} // namespace velmora::shop
