// SPDX-License-Identifier: MIT
#pragma once

#include "shop/ContentStore.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::test {

/// A bucket in memory that records the order of uploads and can be told to fail.
class MemoryStore : public shop::ContentStore {
public:
    struct Object {
        std::string body;
        shop::PutOptions options;
    };
    std::map<std::string, Object> objects;
    std::vector<std::string> uploads; ///< keys in upload order
    std::set<std::string> failingPuts;
    bool failGets = false;
    /// Listings give each key's tag (a hash of its body), as S3 gives its ETag.
    bool giveTags = false;
    int gets = 0;

    shop::StoreResult get(const std::string& key) override;
    shop::StoreResult put(const std::string& key, const std::string& body,
                          const shop::PutOptions& options) override;
    shop::StoreResult putFile(const std::string& key, const std::filesystem::path& file,
                              const shop::PutOptions& options) override;
    shop::ListResult list(const std::string& prefix) override;
    shop::StoreResult remove(const std::string& key) override;
};

} // namespace velmora::test
