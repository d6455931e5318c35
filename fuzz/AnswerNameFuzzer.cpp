// SPDX-License-Identifier: MIT
// The names of the answer folder's files, as a listing brings them, matched against account ids.
#include "app/orders/exchange/AnswerName.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find('\n');
    const std::string_view name = all.substr(0, cut);
    const std::string_view account = cut == std::string_view::npos ? "dupont75" : all.substr(cut + 1);
    // An answer read for an account names it: no empty id, no id the name does not hold.
    if (velmora::app::isAnswerFor(name, account) &&
        (account.empty() || name.find(account) == std::string_view::npos))
        std::abort();
    return 0;
}
