// SPDX-License-Identifier: MIT
#include "shop/ShopOptions.h"

namespace velmora::shop {

// Defines the two required options that tell a command which configuration file and which shop
// folder to work with, so that commands can share one wording.
cli::OptionSpec configOption()
{
    return {.name = "config",
            .help = "the deployment's configuration file (storage and services)",
            .required = true};
}

cli::OptionSpec shopOption()
{
    return {.name = "shop", .help = "the shop's folder, described by its shop.json", .required = true};
}

} // namespace velmora::shop
