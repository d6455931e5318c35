// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <string>

namespace velmora::app {

/// The account id the account screen offers at a save: the name without its accents, then the first
/// two characters of the postal code ("0" without one), in lower case, with every character outside
/// a–z, 0–9, "_" and "-" written as "_" ("Dupont", "75011" gives "dupont75"). The id names the
/// account's file and travels in order file names, so it holds nothing that could leave a folder
/// nor a broken character. Nothing when the name yields no character.
std::optional<std::string> formAccountId(std::string_view name, std::string_view postalCode);

} // namespace velmora::app
