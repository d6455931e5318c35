// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::service {

/// The account id the service gives a record that comes without one, formed as devices form theirs:
/// the name in lower case without accents, then the first two characters of the postal code, or "0"
/// without one ("Dupré", "75011" gives "dupre75"). Only letters and digits are kept.
std::string formAccountId(std::string_view name, std::string_view postalCode);

/// Whether a record's account id says that the device has none yet.
bool isUnsetAccountId(std::string_view accountId);

} // namespace velmora::service
