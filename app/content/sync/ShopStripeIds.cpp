// SPDX-License-Identifier: MIT
#include "app/content/sync/ShopStripeIds.h"

#include "app/content/sync/PublicObject.h"
#include "app/core/StateFiles.h"

namespace velmora::app {

// Fetches one shop's payment identifiers from public storage and hands them to the data context,
// which keeps them in memory and on disk. The object path is built from the encoded code, and the
// answer arrives in a callback that either drops it or replaces the stored identifiers.
ShopStripeIds::ShopStripeIds(DataContext& data, engine::HttpClient& http, std::string regionalPublicEndpoint,
                             std::string bucket, engine::io::JsonLimits limits)
    : m_data(data)
    , m_http(http)
    , m_endpoint(std::move(regionalPublicEndpoint))
    , m_bucket(std::move(bucket))
    , m_limits(limits)
{
}

void ShopStripeIds::shopStripeId(const std::string& code)
{
    const auto segment = publicObject::pathSegment(code);
    if (!segment)
        return;
    const std::string path = m_bucket + "/v1.0/pizza-shops/" + *segment + "/pizzeria_stripe.json";
    // The callback holds the data context and a copy of the limits, not this object, so only the
    // data context has to outlive the request.
    DataContext* data = &m_data;
    const engine::io::JsonLimits limits = m_limits;
    publicObject::read(m_http, m_endpoint, path, static_cast<std::int64_t>(limits.maxBytes),
                       [data, limits](const std::optional<publicObject::Answer>& answer) {
                           if (!answer || answer->status != 200)
                               return;
                           engine::io::JsonParse decoded = engine::io::parseJson(answer->text, limits);
                           if (!decoded.ok() || !decoded.value.is_object())
                               return;
                           // Set before the save, because save_stripeData is told which file to
                           // write but not the value.
                           data->stateFiles().setStripeIdArr(std::move(decoded.value));
                           data->save_stripeData(StateFiles::ShopStripeData);
                       });
}

} // namespace velmora::app
