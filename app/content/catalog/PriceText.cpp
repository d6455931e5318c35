// SPDX-License-Identifier: MIT
#include "app/content/catalog/PriceText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora::app {

std::string fillZero(double value)
{
    char buffer[64];
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        return buffer;
    }
    // Round the decimal the shop wrote, not its binary neighbour: 1.005 is stored a hair below
    // 1.005, and "%.2f" alone would show 1.00. Written with 15 significant digits, a double reads as
    // the decimal it was parsed from; rounding that text to two decimals rounds the written value.
    const double magnitude = std::fabs(value);
    const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(3, 15 - integerDigits);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
    std::string digits = buffer;
    const std::size_t point = digits.find('.');
    const bool roundUp = digits[point + 3] >= '5';
    digits.resize(point + 3);
    if (roundUp) {
        std::size_t at = digits.size();
        while (at-- > 0) {
            if (digits[at] == '.')
                continue;
            if (digits[at] != '9') {
                ++digits[at];
                break;
            }
            digits[at] = '0';
            if (at == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "-" + digits : digits;
}

std::string plainNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

double roundToCents(double value)
{
    if (!std::isfinite(value))
        return value;
    return std::strtod(fillZero(value).c_str(), nullptr);
}

std::optional<double> priceFromText(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    std::string number = text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
    // French shops write a decimal comma.
    if (number.find(',') != std::string::npos && number.find('.') == std::string::npos)
        number[number.find(',')] = '.';
    if (number.find_first_not_of("+-0123456789.") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace velmora::app
