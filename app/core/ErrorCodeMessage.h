// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::app {

/// `errorCodeMessage`: each error message has a code, and each code leads to a text key. A message is
/// shown as getText(keyFor(code)).
struct ErrorCodeMessage {
    static constexpr int networkError = 1;
    static constexpr int badPizzaCode = 2;
    static constexpr int initializingFaild = 3;
    static constexpr int synchronizedFaild = 4;
    static constexpr int badChars = 5;
    static constexpr int myaccountcreated = 6;
    static constexpr int myaccountfailed = 7;
    static constexpr int myaccountupdated = 8;
    static constexpr int orderOfQtyZero = 9;

    struct Entry {
        const char* member;
        int code;
        const char* textKey;
    };
    static constexpr Entry entries[] = {
        {"networkError", networkError, "networkErrorMessage"},
        {"badPizzaCode", badPizzaCode, "badShopCodeMessage"},
        {"initializingFaild", initializingFaild, "initializingFailedMessage"},
        {"synchronizedFaild", synchronizedFaild, "synchronizationFailedMessage"},
        {"badChars", badChars, "emptyShopCodeMessage"},
        {"myaccountcreated", myaccountcreated, "accountCreatedMessage"},
        {"myaccountfailed", myaccountfailed, "accountFailedMessage"},
        {"myaccountupdated", myaccountupdated, "accountUpdatedMessage"},
        {"orderOfQtyZero", orderOfQtyZero, "zeroQuantityMessage"},
    };

    /// The text key of a code. Always a key: an unknown code leads to the network error's, the most
    /// general message.
    static std::string keyFor(int code);
    /// The code of a member name ("networkError"); 0 when there is no such member.
    static int code(std::string_view member);
};

} // namespace velmora::app
