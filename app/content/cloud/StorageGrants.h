// SPDX-License-Identifier: MIT
#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/S3Client.h"
#include "engine/runtime/Lifetime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace velmora::app {

/// Who the app's storage requests are made for: the account and its secret (both empty before the
/// first save of an account) and the shop whose files they reach.
struct StorageCaller {
    std::string accountId;
    std::string deviceId;
    std::string secret;
    std::string shopId;
};

/// The safe mode of storage access: the device holds no storage key, and the web service signs each
/// request it is entitled to (POST /StorageGrant, answered with addresses signed for a few minutes)
/// and lists the account's own answers and messages for it (POST /StorageList), since a signed
/// listing of version 2 would not bind its prefix. A listing's answer carries the grants to read (and
/// for answers delete) each file it names, kept until shortly before they expire, so a poll that
/// finds an answer asks the service once.
class StorageGrants final : public engine::S3Delegate {
public:
    /// A grant this close to its end is asked for again rather than used.
    static constexpr std::int64_t MarginSeconds = 30;
    static constexpr std::size_t MostKeptGrants = 256;
    /// What a grant answer may weigh: a listing of the account's own files stays far below.
    static constexpr std::int64_t MaxAnswerBytes = 1024 * 1024;

    StorageGrants(engine::HttpClient& http, std::string serviceUrl, std::function<StorageCaller()> caller,
                  double timeoutMs);
    ~StorageGrants() override;

    void presign(const Ask& ask, SignDone done) override;
    void list(const engine::S3ListQuery& query, ListDone done) override;

    /// The service's answers counted since the start: what the safe mode costs an order.
    std::int64_t grantRequests() const { return m_grantRequests; }
    std::int64_t listRequests() const { return m_listRequests; }

private:
    struct Kept {
        std::string url;
        std::int64_t expires = 0;
    };

    engine::HttpClient& m_http;
    std::string m_serviceUrl;
    std::function<StorageCaller()> m_caller;
    double m_timeoutMs;
    std::map<std::string, Kept> m_kept; ///< "METHOD key" → grant
    std::int64_t m_grantRequests = 0;
    std::int64_t m_listRequests = 0;
    engine::Lifetime m_lifetime;

    engine::HttpRequest serviceRequest(const std::string& operation, nlohmann::ordered_json body) const;
    void keep(const nlohmann::ordered_json& grants, std::int64_t expires, bool bindsQuery);
};

} // namespace velmora::app
