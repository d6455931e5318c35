// SPDX-License-Identifier: MIT
#include "service/store/AccountSecret.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace velmora::service {

namespace {

// Writes two digits per byte, high half first: 0xa7 becomes "a7". The digits are lower case, and
// sameSecretHash compares them exactly.
std::string hex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace

std::string newAccountSecret()
{
    std::array<unsigned char, 32> bytes{};
    // RAND_bytes returns 1 only on success; without the throw, a failure could give out a secret
    // that is not random.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the system's random generator gave no bytes for an account secret");
    return hex(bytes.data(), bytes.size());
}

std::string accountSecretHash(std::string_view secret)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    return hex(digest.data(), digest.size());
}

bool sameSecretHash(std::string_view a, std::string_view b)
{
    // The sizes must match first, since CRYPTO_memcmp reads a.size() bytes from both. Two empty
    // texts compare equal, so proves() rules out an empty hash itself.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view bearerSecret(std::string_view authorization)
{
    constexpr std::string_view Scheme = "Bearer ";
    // "Bearer " is 7 characters: a shorter text would be read past its end below, and one of
    // exactly 7 carries no secret.
    if (authorization.size() <= Scheme.size())
        return {};
    for (std::size_t i = 0; i < Scheme.size(); ++i) {
        const char c = authorization[i];
        // Only ASCII letters are folded, so "bEARER x" gives "x".
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const char expected =
            Scheme[i] >= 'A' && Scheme[i] <= 'Z' ? static_cast<char>(Scheme[i] - 'A' + 'a') : Scheme[i];
        if (lower != expected)
            return {};
    }
    // The result points into the caller's text and is valid only as long as that is.
    return authorization.substr(Scheme.size());
}

} // namespace velmora::service
