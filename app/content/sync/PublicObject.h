// SPDX-License-Identifier: MIT
#pragma once

#include "engine/net/HttpClient.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora::app {

/// Unsigned reads of the storage service's public objects (the published app version, a shop's
/// payment identifiers).
namespace publicObject {

inline constexpr double TimeoutMs = 80000;

/// An answer of the storage: its status and its text (a missing object answers with an error text).
struct Answer {
    int status = 0;
    std::string text;
};

/// The answer, whatever its status; nothing when no answer came, it was empty or it was larger than
/// the bound.
using Done = std::function<void(const std::optional<Answer>& answer)>;

/// GET of `endpoint` + "/" + `path`; `path` must already be encoded. The body is bounded by `maxBytes`.
void read(engine::HttpClient& http, const std::string& endpoint, const std::string& path,
          std::int64_t maxBytes, Done done);

/// One path segment made from outside input: unreserved characters as they are, everything else
/// (a "/" included) as %XX. Empty, "." and ".." cannot be a segment and give nothing.
std::optional<std::string> pathSegment(const std::string& text);

} // namespace publicObject

} // namespace velmora::app
