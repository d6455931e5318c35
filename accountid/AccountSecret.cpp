// SPDX-License-Identifier: MIT
#include "accountid/AccountSecret.h"

#include <algorithm>

namespace velmora::accountid {

bool isAccountSecret(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace velmora::accountid
