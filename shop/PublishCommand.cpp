// SPDX-License-Identifier: MIT
#include "shop/PublishCommand.h"

#include "shop/Publisher.h"
#include "shop/ShopFolder.h"

namespace velmora::shop {

int PublishCommand::execute(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments, {"--config", "--shop"}, {}, err);
    if (!options)
        return UsageError;

    const StorageConfigResult config = loadStorageConfig(options->at("--config"));
    if (!config.ok()) {
        err << "velmora-shop publish: " << config.error << "\n";
        return Failure;
    }
    const ShopFolderResult shop = loadShopFolder(options->at("--shop"));
    if (!shop.ok()) {
        err << "velmora-shop publish: " << shop.error << "\n";
        return Failure;
    }
    const std::unique_ptr<ContentStore> store = m_storeFactory(*config.config);
    Publisher publisher(*store, config.config->bucket, out);
    const Publisher::Result result = publisher.publish(*shop.folder);
    if (!result.ok) {
        err << "velmora-shop publish: " << result.error << "\n";
        return Failure;
    }
    return Success;
}

} // namespace velmora::shop
