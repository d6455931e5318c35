// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace velmora::accountid {

/// Whether a text has the form of an account's secret: 64 hexadecimal digits in lower case, 256
/// random bits. The device makes one at its first save and the service takes only that form, so
/// nothing else ever goes into an Authorization header or a hash of the service's.
bool isAccountSecret(std::string_view text);

} // namespace velmora::accountid
