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
    // An answer read for an account begins with its id and a "_": no empty id, no id found elsewhere.
    if (velmora::app::isAnswerFor(name, account) &&
        (account.empty() || !name.starts_with(account) || name.size() <= account.size() ||
         name[account.size()] != '_'))
        std::abort();
    return 0;
}
