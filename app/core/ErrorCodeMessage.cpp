// SPDX-License-Identifier: MIT
#include "app/core/ErrorCodeMessage.h"

namespace velmora::app {

// Searches the `entries` table in both directions; an unknown name gives 0, which keyFor() answers
// with the first row's key.
std::string ErrorCodeMessage::keyFor(int code)
{
    for (const Entry& e : entries)
        if (e.code == code)
            return e.textKey;
    return entries[0].textKey;
}

int ErrorCodeMessage::code(std::string_view member)
{
    for (const Entry& e : entries)
        if (member == e.member)
            return e.code;
    return 0;
}

} // namespace velmora::app
