// SPDX-License-Identifier: MIT
#pragma once

#include "shop/ContentStore.h"
#include "shop/StorageConfig.h"

#include <functional>
#include <memory>

namespace velmora::engine {
class HttpClient;
class Runtime;
class S3Client;
struct S3Result;
} // namespace velmora::engine

namespace velmora::shop {

/// The bucket on an S3-compatible storage service, signed with the configured key pair. Each call
/// runs the event loop until the storage has answered (or the request timed out): the shop's tools
/// publish one object after another.
class S3ContentStore : public ContentStore {
public:
    explicit S3ContentStore(const StorageConfig& config);
    ~S3ContentStore() override;

    StoreResult get(const std::string& key) override;
    StoreResult put(const std::string& key, const std::string& body, const PutOptions& options) override;
    StoreResult putFile(const std::string& key, const std::filesystem::path& file,
                        const PutOptions& options) override;
    ListResult list(const std::string& prefix) override;
    StoreResult remove(const std::string& key) override;

private:
    using Start = std::function<void(std::function<void(const engine::S3Result&)>)>;
    engine::S3Result wait(const Start& start);

    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<engine::HttpClient> m_http;
    std::unique_ptr<engine::S3Client> m_s3;
};

} // namespace velmora::shop
