// SPDX-License-Identifier: MIT
#include "shop/ShopCommandLine.h"

#include "cli/Command.h"
#include "shop/PublishCommand.h"
#include "shop/S3ContentStore.h"

namespace velmora::shop {

int runShopCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::unique_ptr<cli::Command>> commands;
    commands.push_back(std::make_unique<PublishCommand>(
        [](const StorageConfig& config) { return std::make_unique<S3ContentStore>(config); }));
    return cli::runCommand("velmora-shop", commands, arguments, out, err);
}

} // namespace velmora::shop
