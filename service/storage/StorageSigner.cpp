// SPDX-License-Identifier: MIT
#include "service/storage/StorageSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace velmora::service {

namespace {

std::string base64(const unsigned char* bytes, std::size_t size)
{
    std::string text(4 * ((size + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

} // namespace

StorageSigner::StorageSigner(StorageAccess access)
    : m_access(std::move(access))
{
    while (!m_access.endpoint.empty() && m_access.endpoint.back() == '/')
        m_access.endpoint.pop_back();
}

std::string StorageSigner::uriEncode(std::string_view text, bool keepSlash)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || (keepSlash && c == '/')) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 0x0f];
        }
    }
    return encoded;
}

std::string StorageSigner::presign(std::string_view method, std::string_view key, std::string_view contentMd5,
                                   std::string_view contentType, std::int64_t expires) const
{
    const std::string resource =
        "/" + m_access.bucket + (key.empty() ? std::string() : "/" + uriEncode(key, true));
    const std::string expiresText = std::to_string(expires);
    std::string toSign;
    toSign.append(method).append("\n");
    toSign.append(contentMd5).append("\n");
    toSign.append(contentType).append("\n");
    toSign.append(expiresText).append("\n");
    toSign.append(resource);

    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha1(), m_access.secretAccessKey.data(), static_cast<int>(m_access.secretAccessKey.size()),
         reinterpret_cast<const unsigned char*>(toSign.data()), toSign.size(), digest.data(), &length);
    return m_access.endpoint + resource + "?AWSAccessKeyId=" + uriEncode(m_access.accessKeyId, false) +
           "&Expires=" + expiresText + "&Signature=" + uriEncode(base64(digest.data(), length), false);
}

} // namespace velmora::service
