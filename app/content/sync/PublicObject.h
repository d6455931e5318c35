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

/// The answer's text, whatever its status (a missing object answers with an error text); nothing
/// when no answer came or it was empty.
using Done = std::function<void(const std::optional<std::string>& text)>;

/// GET of `endpoint` + "/" + `path`; `path` must already be encoded.
void read(engine::HttpClient& http, const std::string& endpoint, const std::string& path, Done done);

/// One path segment made from outside input: unreserved characters as they are, everything else
/// (a "/" included) as %XX. Empty, "." and ".." cannot be a segment and give nothing.
std::optional<std::string> pathSegment(const std::string& text);

} // namespace publicObject

} // namespace velmora::app
