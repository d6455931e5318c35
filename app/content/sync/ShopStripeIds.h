// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DataContext.h"
#include "engine/net/HttpClient.h"

#include <string>

namespace velmora::app {

/// The shop's payment identifiers ("stripe_id", "subscription"): the public object
/// velmora/v1.0/pizza-shops/<code>/pizzeria_stripe.json, kept in memory (`stripeIdArr`) and in
/// "shopStripeData.json".
///
/// Every answer replaces them: one whose text is not a JSON object (a missing object answers with an
/// error text) leaves the empty record, so orders then go the card-payment road. Without an answer
/// nothing changes. The code comes from the customer and names a path segment: it travels encoded,
/// and a code that cannot be one segment ("." or "..") fetches nothing.
class ShopStripeIds {
public:
    ShopStripeIds(DataContext& data, engine::HttpClient& http, std::string regionalPublicEndpoint,
                  std::string bucket);

    void shopStripeId(const std::string& code);

private:
    DataContext& m_data;
    engine::HttpClient& m_http;
    std::string m_endpoint;
    std::string m_bucket;
};

} // namespace velmora::app
