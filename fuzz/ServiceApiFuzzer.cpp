// SPDX-License-Identifier: MIT
// The service's two operations on what a device sends: a verification form and an account record,
// against a database in memory that keeps what the last few thousand inputs saved.
#include "service/api/ServiceApi.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::unique_ptr<velmora::service::ServiceApi> kept;
    static int runs = 0;
    // A fresh database now and then, so that a long run does not grow one without end.
    if (runs++ % 4096 == 0)
        kept = std::make_unique<velmora::service::ServiceApi>(":memory:");
    velmora::service::ServiceApi& api = *kept;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto verified = api.verifyKeyCode("application/x-www-form-urlencoded", body);
    const auto saved = api.accountSave("application/json", body);
    for (const auto* answer : {&verified, &saved}) {
        if (answer->status < 200 || answer->status > 599 || !answer->body.is_object())
            std::abort();
    }
    return 0;
}
