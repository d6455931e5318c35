// SPDX-License-Identifier: MIT
// The form bodies the service and the payment sandbox decode.
#include "httpserver/FormData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto form = velmora::http::FormData::decode(body)) {
        for (const auto& field : form->fields())
            (void)form->count(field.first);
    }
    (void)velmora::http::hasMediaType(body, "application/json");
    return 0;
}
