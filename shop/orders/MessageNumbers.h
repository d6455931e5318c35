// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::shop {

/// A number read from a message, or why the value is not one the shop can take: `problem` reads
/// after the member's name ("must be a whole number, not 2.5", "1e+300 is out of range").
template <typename T> struct MessageNumber {
    T value{};
    std::string problem;
    bool ok() const { return problem.empty(); }
};

/// Euros of an order: finite, and small enough that the cents a charge is made of hold exactly in a
/// 64-bit integer (2^53 cents).
inline constexpr double MaxAmount = 9007199254740992.0 / 100;

/// A JSON number that is a whole number from `min` to `max`. An integral value written with a
/// decimal point or an exponent (2.0, 2e1) is one; a fraction, a value beyond the range or beyond
/// what the JSON reader could hold as an integer, NaN, an infinity or another JSON type is not.
MessageNumber<long long> wholeNumber(const nlohmann::ordered_json& value, long long min, long long max);

/// A JSON number of euros within ±MaxAmount.
MessageNumber<double> amount(const nlohmann::ordered_json& value);

} // namespace velmora::shop
