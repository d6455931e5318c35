// SPDX-License-Identifier: MIT
#include "shop/PaymentConfig.h"

#include "shop/ConfigSection.h"

#include <algorithm>

namespace velmora::shop {

// Has the "payment" section written straight into a local PaymentConfig, then checks the currency
// before handing the whole out. A currency the file leaves out keeps the default "eur", which
// passes the check.
PaymentConfigResult loadPaymentConfig(const std::filesystem::path& path)
{
    PaymentConfig config;
    const std::string problem = readConfigSection(
        path, "payment",
        {{"host", &config.host}, {"secretKey", &config.secretKey}, {"currency", &config.currency, false}});
    if (!problem.empty())
        return {std::nullopt, problem};
    // The length is tested first: "eur" passes, "eu" and "EUR" are refused.
    if (config.currency.size() != 3 || !std::all_of(config.currency.begin(), config.currency.end(),
                                                    [](char c) { return c >= 'a' && c <= 'z'; }))
        return {std::nullopt,
                "configuration " + path.string() + ": payment.currency must be three lower-case letters"};
    return {std::move(config), {}};
}

} // namespace velmora::shop
