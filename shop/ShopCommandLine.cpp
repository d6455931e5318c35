// SPDX-License-Identifier: MIT
#include "shop/ShopCommandLine.h"

#include "shop/CommandLine.h"
#include "shop/PublishCommand.h"
#include "shop/S3ContentStore.h"

namespace velmora::shop {

int runShopCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CommandLine commandLine;
    commandLine.add(std::make_unique<PublishCommand>(
        [](const StorageConfig& config) { return std::make_unique<S3ContentStore>(config); }));
    return commandLine.run(arguments, out, err);
}

} // namespace velmora::shop
