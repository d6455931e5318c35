// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace velmora::shop {

struct StoreResult {
    bool ok = false;    ///< the storage answered as expected (a missing object on get counts as ok)
    bool found = false; ///< get: the object exists
    std::string body;   ///< get: the object's bytes
    std::string error;  ///< what went wrong, without any secret

    static StoreResult failure(std::string message) { return {false, false, {}, std::move(message)}; }
};

struct PutOptions {
    std::string contentType = "application/octet-stream";
    bool publicRead = false; ///< readable without signature through the public address
};

/// The bucket a shop publishes into, one request at a time.
class ContentStore {
public:
    virtual ~ContentStore() = default;
    virtual StoreResult get(const std::string& key) = 0;
    virtual StoreResult put(const std::string& key, const std::string& body, const PutOptions& options) = 0;
    virtual StoreResult putFile(const std::string& key, const std::filesystem::path& file,
                                const PutOptions& options) = 0;
};

} // namespace velmora::shop
