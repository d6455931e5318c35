// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::engine {

/// ASCII lower case, as header names are compared and signed.
std::string asciiLower(std::string text);

/// Whether two header names are the same, letter case aside.
bool sameHeaderName(std::string_view a, std::string_view b);

/// A header value as both signature versions sign it: trimmed, each run of blanks and line breaks
/// made one blank.
std::string unfoldedHeaderValue(std::string_view value);

/// Headers as the signatures list them: names in lower case and sorted, values unfolded, the values of
/// a repeated header joined with commas in the order given. `keep` (given the lower-case name) picks
/// the headers; without it every one is taken.
std::map<std::string, std::string>
canonicalHeaders(const std::vector<std::pair<std::string, std::string>>& headers,
                 bool (*keep)(const std::string& lowerName) = nullptr);

} // namespace velmora::engine
