// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace velmora::app {

/// The account's e-mail rule, not anchored at either end: somewhere in the text a run of letters,
/// digits and ".%+-", "@", another such run, ".", then two to four letters or digits. So
/// " ann@example.org!" passes and "ann@example.c" does not.
bool isAcceptedMail(std::string_view mail);

} // namespace velmora::app
