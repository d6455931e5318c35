// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/DataContext.h"
#include "engine/io/JsonBounds.h"
#include "engine/net/HttpClient.h"

#include <string>

namespace velmora::app {

/// The shop's payment identifiers ("stripe_id", "subscription"): the public object
/// velmora/v1.0/pizza-shops/<code>/pizzeria_stripe.json, kept in memory (`stripeIdArr`) and in
/// "shopStripeData.json".
///
/// Only a 200 answer holding a JSON object (within the bounds) replaces them. Anything else (an error
/// answer such as 403 or 404, a text that is not an object, no answer at all) is no news about the
/// shop's account: the identifiers saved earlier stay, so a "business" shop's orders keep their
/// account id through a failed fetch. The code comes from the customer and names a path segment: it travels
/// encoded, and a code that cannot be one segment ("." or "..") fetches nothing.
class ShopStripeIds {
public:
    ShopStripeIds(DataContext& data, engine::HttpClient& http, std::string regionalPublicEndpoint,
                  std::string bucket, engine::io::JsonLimits limits = {});

    void shopStripeId(const std::string& code);

private:
    DataContext& m_data;
    engine::HttpClient& m_http;
    std::string m_endpoint;
    std::string m_bucket;
    engine::io::JsonLimits m_limits;
};

} // namespace velmora::app
