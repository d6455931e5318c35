// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace velmora::app {

/// A shop text in the app's language. The shop writes each of its texts as an object from language
/// code to text; a text without a member for the language (or not such an object) gives no text.
std::optional<std::string> localText(const nlohmann::ordered_json& multilingual, const std::string& language);

/// An id as the catalog keeps it: texts as they are, numbers written as the shop wrote them
/// (12 gives "12"), anything else no id. Use it to compare ids from menu group files with
/// catalog ids, which may come as numbers in one file and as texts in another.
std::optional<std::string> idText(const nlohmann::ordered_json& id);

/// True when the name can be used as one file or folder name below a folder without leaving it:
/// not empty, not "." or "..", no path separator and no control character.
bool isSafeFileName(std::string_view name);

} // namespace velmora::app
