// SPDX-License-Identifier: MIT
#pragma once

#include "engine/net/S3Addressing.h"
#include "engine/net/Sigv2Signer.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <string>

namespace velmora::test {

/// curl's arguments for the same signed GET of an object as the app's client makes, so that only the
/// transfer differs between them: the object lands in `outFile`.
inline QStringList signedCurlArguments(const std::string& endpoint, const std::string& bucket,
                                       const std::string& key, const std::string& accessKeyId,
                                       const std::string& secret, const QString& outFile)
{
    const engine::S3Target target = engine::objectTarget({endpoint, bucket, true}, key);
    const std::string date =
        QLocale::c()
            .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
            .toStdString();
    const engine::Sigv2Signer signer(accessKeyId, secret);
    const std::string auth =
        signer.authorization({"GET", "", "", date, {{"x-amz-date", date}}, target.resource});
    return {"-s",
            "-f",
            "-o",
            outFile,
            "-H",
            QString::fromStdString("x-amz-date: " + date),
            "-H",
            QString::fromStdString("Authorization: " + auth),
            QString::fromStdString(target.url)};
}

} // namespace velmora::test
