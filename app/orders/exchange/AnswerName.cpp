// SPDX-License-Identifier: MIT
#include "app/orders/exchange/AnswerName.h"

namespace velmora::app {

bool isAnswerFor(std::string_view answerName, std::string_view accountId)
{
    if (accountId.empty() || !answerName.starts_with(accountId))
        return false;
    std::string_view rest = answerName.substr(accountId.size());
    // Without this separator, the account "gall2" would also match "gall29_102_x.json".
    if (!rest.starts_with('_'))
        return false;
    rest.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    // The size test guards the index: "dupont75_102" ends on its digits and is refused, as is
    // "dupont75__x", which has none.
    return digits > 0 && digits < rest.size() && rest[digits] == '_';
}

} // namespace velmora::app
