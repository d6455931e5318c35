// SPDX-License-Identifier: MIT
#pragma once

#include "service/storage/StorageSigner.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::service {

/// Lists the bucket with the service's own key, for the devices that may not list it themselves.
/// A listing signed with signature version 2 does not bind its query, so a device holding a signed
/// listing of its own answers could change `prefix` and read every customer's: listings are made
/// here and only their result travels.
class StorageLister {
public:
    /// The most keys one listing gathers over its pages.
    static constexpr std::size_t MostKeys = 1000;
    static constexpr int TimeoutSeconds = 5;

    explicit StorageLister(const StorageSigner& signer);

    /// Every key below the prefix (delimiter "/"), in the storage's order; nothing when the storage
    /// could not be asked or answered something else than a listing.
    std::optional<std::vector<std::string>> list(const std::string& prefix, std::int64_t now) const;

    /// The keys of a ListBucketResult, and where the next page starts ("" when it is the last).
    struct Page {
        std::vector<std::string> keys;
        std::string nextMarker;
    };
    static std::optional<Page> parsePage(std::string_view xml);

private:
    const StorageSigner& m_signer;
};

} // namespace velmora::service
