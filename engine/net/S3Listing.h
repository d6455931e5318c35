// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

/// One "Contents" entry of a bucket listing.
struct S3ListEntry {
    std::string key;
    std::int64_t size = 0;
    std::string lastModified;
    std::string etag;
};

/// A parsed bucket listing ("ListBucketResult"). A single entry is still a list of one.
struct S3Listing {
    std::string prefix;
    std::string marker;
    std::string nextMarker;
    bool isTruncated = false;
    std::vector<S3ListEntry> contents;
    std::vector<std::string> commonPrefixes;
};

/// Parses a listing answer; nullopt with the reason in *error when it is not a well-formed listing.
std::optional<S3Listing> parseS3Listing(std::string_view xml, std::string* error = nullptr);

} // namespace velmora::engine
