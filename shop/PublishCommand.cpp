// SPDX-License-Identifier: MIT
#include "shop/PublishCommand.h"

#include "shop/Publisher.h"
#include "shop/ShopFolder.h"
#include "shop/ShopOptions.h"

#include <ostream>

namespace velmora::shop {

// Runs the publish subcommand: loads the storage configuration, then the shop folder, makes a
// store through the injected factory and hands both to a Publisher. The first failure writes its
// message to err and returns ExitFailure, so bad input is reported before a store is made.
// Progress goes to out.
std::string PublishCommand::summary() const
{
    return "Uploads a shop's content archives, hour file, payment identifiers and pages, bumping the "
           "versions of what changed.";
}

std::vector<cli::OptionSpec> PublishCommand::options() const
{
    return {configOption(), shopOption()};
}

int PublishCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    const StorageConfigResult config = loadStorageConfig(options.value("config"));
    if (!config.ok()) {
        err << "velmora-shop publish: " << config.error << "\n";
        return cli::ExitFailure;
    }
    const ShopFolderResult shop = loadShopFolder(options.value("shop"));
    if (!shop.ok()) {
        err << "velmora-shop publish: " << shop.error << "\n";
        return cli::ExitFailure;
    }
    // The Publisher keeps only a reference to the store; declared first, the store is destroyed
    // after it.
    const std::unique_ptr<ContentStore> store = m_storeFactory(*config.config);
    Publisher publisher(*store, config.config->bucket, out);
    const Publisher::Result result = publisher.publish(*shop.folder);
    if (!result.ok) {
        err << "velmora-shop publish: " << result.error << "\n";
        return cli::ExitFailure;
    }
    return cli::ExitSuccess;
}

} // namespace velmora::shop
