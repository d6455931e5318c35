// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::service {

/// A prefix followed by random lower-case letters and digits ("tok_" and 24 of them).
std::string randomId(const std::string& prefix, int length);

/// A random version-4 UUID in its 36-character text form.
std::string randomUuid();

} // namespace velmora::service
