// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::shop {

struct StoreResult {
    bool ok = false;    ///< the storage answered as expected (a missing object on get counts as ok)
    bool found = false; ///< get: the object exists
    std::string body;   ///< get: the object's bytes
    std::string error;  ///< what went wrong, without any secret

    static StoreResult failure(std::string message) { return {false, false, {}, std::move(message)}; }
};

struct ListResult {
    bool ok = false;
    std::vector<std::string> keys; ///< whole keys, in the storage's (lexicographic) order
    std::string error;
    /// The storage's tag of each key's content (its ETag), in the order of `keys`, when the storage
    /// gives them; empty otherwise. A key whose tag is unchanged holds the bytes it held.
    std::vector<std::string> tags;
};

struct PutOptions {
    std::string contentType = "application/octet-stream";
    bool publicRead = false; ///< readable without signature through the public address
};

/// The bucket a shop publishes into and takes its orders from, one request at a time.
class ContentStore {
public:
    virtual ~ContentStore() = default;
    virtual StoreResult get(const std::string& key) = 0;
    virtual StoreResult put(const std::string& key, const std::string& body, const PutOptions& options) = 0;
    virtual StoreResult putFile(const std::string& key, const std::filesystem::path& file,
                                const PutOptions& options) = 0;
    /// The keys directly below a prefix ending in "/" (not those of its subfolders), every page of
    /// the listing.
    virtual ListResult list(const std::string& prefix) = 0;
    /// Deletes a key; a missing key counts as deleted.
    virtual StoreResult remove(const std::string& key) = 0;
};

} // namespace velmora::shop
