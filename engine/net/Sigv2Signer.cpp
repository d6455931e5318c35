// SPDX-License-Identifier: MIT
#include "engine/net/Sigv2Signer.h"

#include "engine/net/HeaderText.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <map>

namespace velmora::engine {

// Builds the text that a version 2 signature covers and turns it into an Authorization value.
// authorization() passes the request through stringToSign(), which needs no key, and then through
// signature(), which applies the secret.
Sigv2Signer::Sigv2Signer(std::string accessKeyId, std::string secretAccessKey)
    : m_accessKeyId(std::move(accessKeyId))
    , m_secret(std::move(secretAccessKey))
{
}

std::string Sigv2Signer::stringToSign(const Sigv2Request& request)
{
    const std::map<std::string, std::string> amz = canonicalHeaders(
        request.headers, [](const std::string& name) { return name.rfind("x-amz-", 0) == 0; });
    // With x-amz-date the date travels among the signed amz headers and the Date line stays empty.
    const bool amzDate = amz.count("x-amz-date") > 0;

    // Empty fields keep their line: a GET without MD5 or type, dated by x-amz-date, starts with
    // "GET" and four line breaks.
    std::string text = request.method + "\n" + request.contentMd5 + "\n" + request.contentType + "\n" +
                       (amzDate ? std::string() : request.date) + "\n";
    for (const auto& [name, value] : amz)
        text += name + ":" + value + "\n";
    text += request.resource;
    return text;
}

std::string Sigv2Signer::signature(const std::string& stringToSign) const
{
    // The message comes first and the key second; both are QByteArray, so swapped arguments would
    // compile and give a wrong signature.
    const QByteArray mac =
        QMessageAuthenticationCode::hash(QByteArray::fromStdString(stringToSign),
                                         QByteArray::fromStdString(m_secret), QCryptographicHash::Sha1);
    return mac.toBase64().toStdString();
}

std::string Sigv2Signer::authorization(const Sigv2Request& request) const
{
    return "AWS " + m_accessKeyId + ":" + signature(stringToSign(request));
}

} // namespace velmora::engine
