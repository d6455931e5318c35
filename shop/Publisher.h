// SPDX-License-Identifier: MIT
#pragma once

#include "shop/ContentStore.h"
#include "shop/ShopFolder.h"

#include <ostream>
#include <string>

namespace velmora::shop {

/// Publishes a shop folder into the bucket.
///
/// The shop's small files (hour file, payment identifiers, credits and personal-data pages) are
/// uploaded when they differ from what is published. Each archive is rebuilt and uploaded under a new
/// version only when its content's digest differs from the one the version file records, and the
/// version file goes up last, once every archive it names is in place: a device never sees a version
/// whose archive is missing. Versions only grow.
class Publisher {
public:
    Publisher(ContentStore& store, std::string bucket, std::ostream& progress)
        : m_store(store)
        , m_bucket(std::move(bucket))
        , m_progress(progress) {}

    struct Result {
        bool ok = false;
        std::string error;
        long long dataVersion = 0;
        long long imagesVersion = 0;
        bool versionChanged = false;
    };

    Result publish(const ShopFolder& shop);

private:
    ContentStore& m_store;
    std::string m_bucket;
    std::ostream& m_progress;
};

} // namespace velmora::shop
