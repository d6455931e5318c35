// SPDX-License-Identifier: MIT
#include "app/core/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace velmora::app {

namespace {

template <typename Number> bool parseNumber(const std::string& text, Number& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& arguments)
{
    LaunchOptionsResult result;
    LaunchOptions& o = result.options;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> options = {
        {"--config",
         [&](const std::string& v) {
             o.configPath = v;
             return true;
         }},
        {"--documents",
         [&](const std::string& v) {
             o.documentsDir = v;
             return true;
         }},
        {"--platform",
         [&](const std::string& v) {
             o.device.platformName = v;
             return true;
         }},
        {"--model",
         [&](const std::string& v) {
             o.device.model = v;
             return true;
         }},
        {"--locale",
         [&](const std::string& v) {
             o.device.localeLanguage = v;
             return true;
         }},
        {"--language",
         [&](const std::string& v) {
             o.device.uiLanguage = v;
             return true;
         }},
        {"--device-id",
         [&](const std::string& v) {
             o.device.uniqueId = v;
             return true;
         }},
        {"--content-scale",
         [&](const std::string& v) {
             double scale = 0;
             if (!parseNumber(v, scale) || scale <= 0)
                 return false;
             o.device.contentScale = scale;
             return true;
         }},
        {"--screen-height",
         [&](const std::string& v) {
             int height = 0;
             if (!parseNumber(v, height) || height <= 0)
                 return false;
             o.device.screenPixelHeight = height;
             return true;
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument;
        std::optional<std::string> value;
        if (const auto eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = argument.substr(0, eq);
            value = argument.substr(eq + 1);
        }
        const auto option = options.find(name);
        if (option == options.end()) {
            o.rest.push_back(argument);
            continue;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                result.error = name + " needs a value";
                return result;
            }
            value = arguments[++i];
        }
        if (!option->second(*value)) {
            result.error = name + ": invalid value \"" + *value + "\"";
            return result;
        }
    }
    return result;
}

} // namespace velmora::app
