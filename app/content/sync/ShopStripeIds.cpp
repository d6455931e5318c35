// SPDX-License-Identifier: MIT
#include "app/content/sync/ShopStripeIds.h"

#include "app/content/sync/PublicObject.h"
#include "app/core/StateFiles.h"

namespace velmora::app {

ShopStripeIds::ShopStripeIds(DataContext& data, engine::HttpClient& http, std::string regionalPublicEndpoint,
                             std::string bucket)
    : m_data(data)
    , m_http(http)
    , m_endpoint(std::move(regionalPublicEndpoint))
    , m_bucket(std::move(bucket))
{
}

void ShopStripeIds::shopStripeId(const std::string& code)
{
    const auto segment = publicObject::pathSegment(code);
    if (!segment)
        return;
    const std::string path = m_bucket + "/v1.0/pizza-shops/" + *segment + "/pizzeria_stripe.json";
    DataContext* data = &m_data;
    publicObject::read(m_http, m_endpoint, path, [data](const std::optional<std::string>& text) {
        if (!text)
            return;
        auto decoded = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (decoded.is_discarded() || !decoded.is_object())
            decoded = nlohmann::ordered_json::object();
        data->stateFiles().setStripeIdArr(std::move(decoded));
        data->save_stripeData(StateFiles::ShopStripeData);
    });
}

} // namespace velmora::app
