// SPDX-License-Identifier: MIT
#pragma once

#include "shop/Command.h"
#include "shop/ContentStore.h"
#include "shop/StorageConfig.h"

#include <functional>
#include <memory>

namespace velmora::shop {

/// velmora-shop publish --config FILE --shop DIR: publishes a shop folder into the bucket.
class PublishCommand : public Command {
public:
    using StoreFactory = std::function<std::unique_ptr<ContentStore>(const StorageConfig&)>;

    explicit PublishCommand(StoreFactory storeFactory)
        : m_storeFactory(std::move(storeFactory)) {}

    std::string name() const override { return "publish"; }
    std::string summary() const override {
        return "upload a shop's content archives, hour file, payment identifiers and pages, bumping the "
               "versions of what changed";
    }
    std::string usage() const override { return "--config FILE --shop DIR"; }
    int execute(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) override;

private:
    StoreFactory m_storeFactory;
};

} // namespace velmora::shop
