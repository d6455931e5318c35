// SPDX-License-Identifier: MIT
#include "app/orders/exchange/AnswerName.h"

namespace velmora::app {

// Searches a file name for the account id and accepts it at the first place where both neighbours
// are separators.
bool isAnswerFor(std::string_view answerName, std::string_view accountId)
{
    if (accountId.empty())
        return false;
    // Resumes one character after a rejected hit: "dupont7" in "dupont75_dupont7_1.json" fails at
    // 0 and matches at 9.
    for (std::size_t at = answerName.find(accountId); at != std::string_view::npos;
         at = answerName.find(accountId, at + 1)) {
        const std::size_t end = at + accountId.size();
        const bool startsToken = at == 0 || answerName[at - 1] == '_';
        const bool endsToken = end < answerName.size() && (answerName[end] == '_' || answerName[end] == '.');
        if (startsToken && endsToken)
            return true;
    }
    return false;
}

} // namespace velmora::app
