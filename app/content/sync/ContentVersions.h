// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::app {

/// The versions a shop publishes in its "content-version.json": {"data": 4, "images": "5"}.
struct PublishedVersions {
    long long data = 0;
    long long images = 0;
};

namespace contentVersions {

/// A version as the files carry it: a whole number, or a text holding one. Anything else (a
/// fraction, a negative number, a word, null) is no version.
std::optional<long long> versionNumber(const nlohmann::ordered_json& value);

/// Both versions of a version file, or nothing when the file is not an object or lacks either.
std::optional<PublishedVersions> read(const nlohmann::ordered_json& file);

/// "data-v0007.zip": the kind, "-v", the version with at least four digits, ".zip".
std::string archiveName(const std::string& kind, long long version);

} // namespace contentVersions

} // namespace velmora::app
