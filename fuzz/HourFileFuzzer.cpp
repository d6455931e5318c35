// SPDX-License-Identifier: MIT
// The shop's hour file as storage delivers it, read as the hour picker and the confirmation read
// it: the day record of every weekday, and the periods it offers at a few moments of the day.
#include "app/content/cloud/CloudSettings.h"
#include "app/orders/exchange/HourPeriods.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static const engine::io::JsonLimits limits = app::CloudSettings{}.jsonLimits("hour_available.json");
    static const std::vector<app::HourPeriod> catalogue = app::makeOrderHours();
    const engine::io::JsonParse file =
        engine::io::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (!file.ok())
        return 0;
    const app::OrderMoment moments[] = {{2024, 3, 3, 0, 0}, {2024, 3, 7, 11, 59}, {2024, 3, 9, 23, 59}};
    for (const app::OrderMoment& now : moments) {
        const app::hourPeriods::json day =
            app::hourPeriods::dayRecordOf(file.value, app::hourPeriods::weekdayOf(now));
        // Only the catalogue's periods are offered, and only those still ahead.
        for (const std::string& offered : app::hourPeriods::offeredPeriods(day, catalogue, now)) {
            const auto period = std::find_if(catalogue.begin(), catalogue.end(),
                                             [&](const app::HourPeriod& p) { return p.value == offered; });
            if (period == catalogue.end() || !app::hourPeriods::startIsAhead(period->label, now))
                std::abort();
        }
    }
    return 0;
}
