// SPDX-License-Identifier: MIT
#include "engine/io/AtomicFile.h"

#include <QSaveFile>
#include <QString>

namespace velmora::engine::io {

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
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
