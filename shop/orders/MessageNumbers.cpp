// SPDX-License-Identifier: MIT
#include "shop/orders/MessageNumbers.h"

#include <cmath>
#include <cstdint>

namespace velmora::shop {

namespace {

using Json = nlohmann::ordered_json;

// Reads numbers out of message JSON without letting a conversion wrap, truncate or overflow
// unnoticed. wholeNumber() treats the JSON library's unsigned, signed and floating representations
// separately, since each needs its own comparison, while amount() reads them all as a double. A
// refusal comes back as a problem text with a zero value, so callers must look at ok() before
// using the value.
template <typename T> MessageNumber<T> refused(std::string problem)
{
    return {T{}, std::move(problem)};
}

std::string outOfRange(const Json& value)
{
    return value.dump() + " is out of range";
}

} // namespace

MessageNumber<long long> wholeNumber(const Json& value, long long min, long long max)
{
    // This test has to precede the signed one, because is_number_integer() is also true for
    // unsigned values.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // A negative max is caught first, since cast to unsigned it would become a huge limit.
        if (max < 0 || number > static_cast<std::uint64_t>(max))
            return refused<long long>(outOfRange(value));
        return {static_cast<long long>(number), {}};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max)
            return refused<long long>(outOfRange(value));
        return {number, {}};
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The text leaves the value out because dump() writes NaN and infinities as null.
        if (!std::isfinite(number))
            return refused<long long>("is not a finite number");
        // 20.0 equals its truncation and goes on; 2.5 truncates to 2 and is refused.
        if (number != std::trunc(number))
            return refused<long long>("must be a whole number, not " + value.dump());
        // Compared as doubles, where both bounds may round up: -2^63 is exact, and a value at 2^63
        // already lies beyond any long long.
        if (number < static_cast<double>(min) || number > static_cast<double>(max) ||
            number >= 9223372036854775808.0)
            return refused<long long>(outOfRange(value));
        return {static_cast<long long>(number), {}};
    }
    return refused<long long>(std::string("must be a whole number, not ") + value.type_name());
}

MessageNumber<double> amount(const Json& value)
{
    if (!value.is_number())
        return refused<double>(std::string("must be a number, not ") + value.type_name());
    const double number = value.get<double>();
    if (!std::isfinite(number))
        return refused<double>("is not a finite number");
    // The limit applies to the size, not the sign: negative amounts within it are accepted.
    if (std::fabs(number) > MaxAmount)
        return refused<double>(outOfRange(value));
    return {number, {}};
}

} // namespace velmora::shop
