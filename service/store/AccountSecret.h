// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::service {

/// The secret that proves a device owns an account: 256 random bits from the system's generator,
/// as 64 hexadecimal digits. The service hands it out once and keeps only its hash.
std::string newAccountSecret();
/// SHA-256 of the secret, in hexadecimal. A secret of 256 random bits needs no salt nor slow hash:
/// nothing can be guessed from its hash.
std::string accountSecretHash(std::string_view secret);
/// Compares two hashes in a time that does not depend on where they differ.
bool sameSecretHash(std::string_view a, std::string_view b);
/// The secret of an "Authorization: Bearer <secret>" header; empty for any other header.
std::string_view bearerSecret(std::string_view authorization);

} // namespace velmora::service
