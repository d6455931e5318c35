// SPDX-License-Identifier: MIT
#include "tests/support/SandboxCard.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace velmora::test {

std::string sandboxCardToken(int paymentPort)
{
    httplib::Client client("127.0.0.1", paymentPort);
    const auto answer = client.Post("/v1/tokens", {{"Authorization", "Bearer pk_sandbox_velmora_local"}},
                                    "card[number]=4242424242424242&card[exp_month]=05&card[exp_year]=99"
                                    "&card[cvc]=123&card[name]=JEAN",
                                    "application/x-www-form-urlencoded");
    if (!answer || answer->status != 200)
        return {};
    const auto token = nlohmann::ordered_json::parse(answer->body, nullptr, false);
    return token.is_object() ? token.value("id", "") : "";
}

} // namespace velmora::test
