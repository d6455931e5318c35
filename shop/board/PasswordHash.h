// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::shop {

/// The board's login secret as the configuration keeps it: never the password itself, but
/// "pbkdf2-sha256$ITERATIONS$SALT$KEY" (salt and key in Base64), so that the file gives nothing away.
/// A new hash takes a random salt from the system's generator.
std::string hashPassword(const std::string& password, int iterations = 100'000);

/// Whether the text is a hash hashPassword() could have made (a known form, a sane iteration count).
bool isPasswordHash(const std::string& hash);

/// Whether the password is the one the hash was made of. The keys are compared in constant time, so
/// how long a refusal takes tells nothing of how close a guess was.
bool passwordMatches(const std::string& password, const std::string& hash);

} // namespace velmora::shop
