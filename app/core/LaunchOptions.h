// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DeviceInfo.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

/// What the command line chooses for the app core: the configuration file, the documents directory
/// and the device overrides.
///
///   --config PATH          the configuration file
///   --documents DIR        the documents directory
///   --platform NAME        "android", "iPhone OS", ...
///   --model NAME
///   --locale CODE          the device locale, e.g. de_AT
///   --language CODE        the interface language preference, e.g. de-AT
///   --content-scale N
///   --screen-height PIXELS
///   --device-id ID
///   --clock YYYY-MM-DDTHH:MM the local time the app's clock starts at (it runs on from there)
struct LaunchOptions {
    std::optional<std::filesystem::path> configPath;
    std::optional<std::filesystem::path> documentsDir;
    DeviceOverrides device;
    /// --clock: the local time to start from, as mktime reads it (tm_isdst -1).
    std::optional<std::tm> clockStart;
    /// Arguments that are not the core's, in order, for the host to read.
    std::vector<std::string> rest;
};

struct LaunchOptionsResult {
    LaunchOptions options;
    std::string error; ///< empty when the arguments were understood
    bool ok() const { return error.empty(); }
};

/// Reads the core's options from the arguments (without the program name).
LaunchOptionsResult parseLaunchOptions(const std::vector<std::string>& arguments);

} // namespace velmora::app
