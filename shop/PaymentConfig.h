// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::shop {

/// What the shop's side needs to charge a card token, from the "payment" section of the deployment's
/// configuration file (the app reads its host and publishable key from the same section).
struct PaymentConfig {
    std::string host;      ///< e.g. "http://127.0.0.1:8091"
    std::string secretKey; ///< secret: never printed
    std::string currency = "eur";
};

struct PaymentConfigResult {
    std::optional<PaymentConfig> config;
    std::string error; ///< names the file and the problem
    bool ok() const { return config.has_value(); }
};

/// Reads "host", "secretKey" and the optional "currency" (three lower-case letters).
PaymentConfigResult loadPaymentConfig(const std::filesystem::path& path);

} // namespace velmora::shop
