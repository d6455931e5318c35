// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Command.h"
#include "shop/ContentStore.h"
#include "shop/StorageConfig.h"

#include <functional>
#include <memory>

namespace velmora::shop {

/// velmora-shop publish --config FILE --shop DIR: publishes a shop folder into the bucket.
class PublishCommand : public cli::Command {
public:
    using StoreFactory = std::function<std::unique_ptr<ContentStore>(const StorageConfig&)>;

    explicit PublishCommand(StoreFactory storeFactory)
        : m_storeFactory(std::move(storeFactory))
    {
    }

    std::string name() const override { return "publish"; }
    std::string summary() const override;
    std::vector<cli::OptionSpec> options() const override;
    int execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err) override;

private:
    StoreFactory m_storeFactory;
};

} // namespace velmora::shop
