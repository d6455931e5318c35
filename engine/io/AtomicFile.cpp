// SPDX-License-Identifier: MIT
#include "engine/io/AtomicFile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace velmora::engine::io {

namespace {

std::optional<std::string> writeUnsynced(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path part = path;
    part += ".part";
    QFile file(QString::fromStdString(part.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return path.string() + ": cannot be written (" + file.errorString().toStdString() + ")";
    const bool written =
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    file.close(); // the buffered rest goes out here; its failure shows in error()
    std::error_code ec;
    if (!written || file.error() != QFileDevice::NoError) {
        const std::string error = file.errorString().toStdString();
        std::filesystem::remove(part, ec);
        return path.string() + ": cannot be written (" + error + ")";
    }
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return path.string() + ": cannot be replaced (" + ec.message() + ")";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                                               Durability durability)
{
    if (durability == Durability::Recreatable)
        return writeUnsynced(path, bytes);
    // QSaveFile writes into a temporary file beside the target and commits with fsync and rename.
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly))
        return path.string() + ": cannot be written (" + file.errorString().toStdString() + ")";
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const std::string error = file.errorString().toStdString();
        file.cancelWriting();
        return path.string() + ": cannot be written (" + error + ")";
    }
    if (!file.commit())
        return path.string() + ": cannot be replaced (" + file.errorString().toStdString() + ")";
    return std::nullopt;
}

} // namespace velmora::engine::io
