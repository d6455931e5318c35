// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::shop {

/// The hour period the watch proposes instead of the one asked. `option` is either a period, e.g.
/// "20:30", proposed for every order, or "+MINUTES", e.g. "+30", the period so many minutes after the
/// start of the one the customer asked (the app sends a range, "18:15 - 18:30"), so a proposal made on any
/// day is still ahead of the customer. A period later than 23:59 stops at 23:59 (the order is for today).
/// Nothing when the option cannot be read, or when it is relative and the asked period does not start with an
/// "HH:MM".
std::optional<std::string> proposedPeriod(const std::string& option, const std::string& asked);

/// Whether --period can be used for proposals: an "HH:MM" or a "+MINUTES".
bool isPeriodOption(const std::string& option);

} // namespace velmora::shop
