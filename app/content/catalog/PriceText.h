// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace velmora::app {

/// A price as the screens show it before the euro sign: exactly two decimals, rounded half away from
/// zero on the decimal value the shop wrote (7.5 gives "7.50", 12 gives "12.00", 1.005 gives "1.01").
/// A value that rounds to zero is "0.00", never "-0.00".
std::string fillZero(double value);

/// A number without fixed decimals, as the menu rows and the dough picker show a price: 7 gives "7",
/// 7.5 gives "7.5", 1.25 gives "1.25".
std::string plainNumber(double value);

/// An amount rounded to whole cents, the way fillZero() shows it: computed amounts (3 × 9.7, a
/// price plus its supplements) are stored and sent in cents, never as 29.099999999999998.
double roundToCents(double value);

/// A price the shop wrote as text ("1.5", " 2,50 "): its number, or nothing when the text does not
/// hold one whole.
std::optional<double> priceFromText(const std::string& text);

} // namespace velmora::app
