// SPDX-License-Identifier: MIT
#include "engine/net/Sigv2Signer.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cctype>
#include <map>

namespace velmora::engine {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Header values are unfolded and trimmed before signing: runs of blanks and line breaks become one blank.
std::string unfolded(const std::string& value)
{
    std::string out;
    bool blank = false;
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

Sigv2Signer::Sigv2Signer(std::string accessKeyId, std::string secretAccessKey)
    : m_accessKeyId(std::move(accessKeyId))
    , m_secret(std::move(secretAccessKey))
{
}

std::string Sigv2Signer::stringToSign(const Sigv2Request& request)
{
    // Names sorted, repeated headers joined with commas in the order they were given.
    std::map<std::string, std::string> amz;
    for (const auto& [name, value] : request.headers) {
        const std::string key = lower(name);
        if (key.rfind("x-amz-", 0) != 0)
            continue;
        auto [it, fresh] = amz.try_emplace(key, unfolded(value));
        if (!fresh)
            it->second += "," + unfolded(value);
    }
    // With x-amz-date the date travels among the signed amz headers and the Date line stays empty.
    const bool amzDate = amz.count("x-amz-date") > 0;

    std::string text = request.method + "\n" + request.contentMd5 + "\n" + request.contentType + "\n" +
                       (amzDate ? std::string() : request.date) + "\n";
    for (const auto& [name, value] : amz)
        text += name + ":" + value + "\n";
    text += request.resource;
    return text;
}

std::string Sigv2Signer::signature(const std::string& stringToSign) const
{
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
