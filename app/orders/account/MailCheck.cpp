// SPDX-License-Identifier: MIT
#include "app/orders/account/MailCheck.h"

#include <regex>
#include <string>

namespace velmora::app {

// Tests a mail address by searching the text for one regular expression, compiled once at first
// use.
bool isAcceptedMail(std::string_view mail)
{
    static const std::regex rule("[A-Za-z0-9.%+-]+@[A-Za-z0-9.%+-]+\\.[A-Za-z0-9]{2,4}");
    return std::regex_search(std::string(mail), rule);
}

} // namespace velmora::app
