// SPDX-License-Identifier: MIT
// The shop's answer files the app polls for, as storage delivers them.
#include "app/content/cloud/CloudSettings.h"
#include "app/orders/exchange/ShopAnswer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static const engine::io::JsonLimits limits = app::CloudSettings{}.jsonLimits("answer.json");
    const engine::io::JsonParse file =
        engine::io::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (!file.ok())
        return 0;
    if (const std::optional<app::ShopAnswer> answer = app::shopAnswerOf(file.value)) {
        // The code acted on is the number the file holds, never one it wrapped round to; a period taken
        // is one.
        if (file.value["event_type"] != answer->code ||
            (answer->hourPeriod && !app::isHourPeriodText(*answer->hourPeriod)))
            std::abort();
    }
    return 0;
}
