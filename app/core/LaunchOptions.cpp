// SPDX-License-Identifier: MIT
#include "app/core/LaunchOptions.h"

#include "cli/CommandOptions.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace velmora::app {

namespace {

// Turns the command line into launch options for the app core. One table maps each option name to
// a setter; its keys tell the command-line parser which options exist, and its setters then check
// and store the values found. Number and time setters go through the two helpers here, which
// accept a text only as a whole. The first bad value ends the work with an error text, and
// arguments the core does not know are handed on only on success.
template <typename Number> bool parseNumber(const std::string& text, Number& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// "2024-03-07T18:00": a real day of the calendar, hours 0 to 23, minutes 0 to 59.
std::optional<std::tm> parseLocalTime(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    // The %c catches a leftover character: "2024-3-07T18:00x" also has 16 characters but gives six
    // conversions instead of five, so it is refused.
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &year, &month, &day, &hour, &minute, &tail) != 5)
        return std::nullopt;
    // The day has no upper bound here because it depends on the month; the mktime round trip below
    // settles it.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || hour < 0 ||
        minute < 0)
        return std::nullopt;
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    // With -1, mktime itself works out whether daylight saving time applies at that date.
    when.tm_isdst = -1;
    // mktime carries a 31 February into March: such a day is refused.
    std::tm normalized = when;
    // For 2023-02-31 mktime gives 3 March, so the day 3 differs from 31.
    if (std::mktime(&normalized) == -1 || normalized.tm_mday != day || normalized.tm_mon != month - 1)
        return std::nullopt;
    // Returns the fields as typed, not the normalized copy, so tm_isdst is still -1 for a later
    // mktime.
    return when;
}

} // namespace

LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& arguments)
{
    LaunchOptionsResult result;
    LaunchOptions& o = result.options;
    using Setter = std::function<bool(const std::string&)>;
    // The setters write through `o` straight into `result`, so values accepted before a failing
    // one stay in the returned options.
    const std::map<std::string, Setter> options = {
        {"config",
         [&](const std::string& v) {
             o.configPath = v;
             return true;
         }},
        {"documents",
         [&](const std::string& v) {
             o.documentsDir = v;
             return true;
         }},
        {"platform",
         [&](const std::string& v) {
             o.device.platformName = v;
             return true;
         }},
        {"model",
         [&](const std::string& v) {
             o.device.model = v;
             return true;
         }},
        {"locale",
         [&](const std::string& v) {
             o.device.localeLanguage = v;
             return true;
         }},
        {"language",
         [&](const std::string& v) {
             o.device.uiLanguage = v;
             return true;
         }},
        {"device-id",
         [&](const std::string& v) {
             o.device.uniqueId = v;
             return true;
         }},
        {"content-scale",
         [&](const std::string& v) {
             double scale = 0;
             if (!parseNumber(v, scale) || scale <= 0)
                 return false;
             o.device.contentScale = scale;
             return true;
         }},
        {"clock",
         [&](const std::string& v) {
             o.clockStart = parseLocalTime(v);
             return o.clockStart.has_value();
         }},
        {"screen-height",
         [&](const std::string& v) {
             int height = 0;
             if (!parseNumber(v, height) || height <= 0)
                 return false;
             o.device.screenPixelHeight = height;
             return true;
         }},
    };

    std::vector<cli::OptionSpec> specs;
    for (const auto& [name, setter] : options)
        specs.push_back({.name = name});
    // The host reads the arguments that are not the core's; a repeated option takes its last value.
    cli::KnownArguments known = cli::CommandOptions::parseKnown(specs, arguments);
    for (const auto& [name, value] : known.options.entries()) {
        // A bad value is reported ahead of a missing one, since this loop returns first.
        if (!options.at(name)(value)) {
            result.error = "--" + name + ": invalid value \"" + value + "\"";
            return result;
        }
    }
    if (known.missingValue) {
        result.error = "--" + *known.missingValue + " needs a value";
        return result;
    }
    o.rest = std::move(known.rest);
    return result;
}

} // namespace velmora::app
